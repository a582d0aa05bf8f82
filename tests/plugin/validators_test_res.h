/*
 * Numbers the dialog template and the two fields that the validator dialog tests use.
 */
#pragma once
#define IDD_VALIDATOR_TEST 400
#define IDC_VT_VALUE 1101
#define IDC_VT_NEXT 1102
