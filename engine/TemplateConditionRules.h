// The template-file builder's pruning tables. A condition rule reads
//     |name=value|name=value|:|key|key|
// the conditions before the colon, then the keys the rule allows; "*" as a
// name or a value stands for anything.
#pragma once

#include "afxcoll.h"

enum ConditionTable {
    CONDITIONS_SYSTEM,
    CONDITIONS_SECURITY,
    CONDITIONS_FILTER,
    CONDITIONS_MULTI_SSID
};

// The rules of a table, in their order.
void GetConditionRules(ConditionTable table, CStringArray& rules);
