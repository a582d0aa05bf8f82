// The flat-file names of the rule table, read once: the key lookups compare
// a key with hundreds of rows' names, formatted with the lookup's numbers,
// without formatting a single row.
#pragma once

#include "afxstr.h"

// NameMatches(ConfigRuleTable[index], key): the row's name as written.
bool RowNameMatches(int index, const CString& key);
// The first row from first to last for which RowNameMatches holds, or -1.
int FirstRowNamed(const CString& key, int first, int last);
// NameMatches(FormatRule(index, a, b, c, d), key).
bool FormattedRowNameMatches(int index, const CString& key, int a = 0, int b = 0, int c = 0, int d = 0);
