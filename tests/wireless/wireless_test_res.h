/*
 * Defines one dialog resource ID, which must be unique among its module's dialogs.
 */
#pragma once
#define IDD_WIRELESS_TEST_PAGE 3210
