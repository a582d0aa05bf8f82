// The engine's table of mapping rules (rule language of CXmlRuleDocument).
#pragma once

const int CONFIG_RULE_COUNT = 507;

extern const char* const ConfigRuleTable[CONFIG_RULE_COUNT];
