// The dialog-data validators in a real dialog: a failing validator shows its
// message, stops the exchange and puts the focus back on its control.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MessageBoxLog.h"
#include "Validators.h"
#include "resource.h"
#include "validators_test_res.h"

namespace {

// Leaves the exchange to the test, which sets a function before it calls UpdateData.
class ValidatorDialog : public CDialog {
public:
    ValidatorDialog() : CDialog(IDD_VALIDATOR_TEST) {}
    std::function<void(CDataExchange*)> exchange;
    void DoDataExchange(CDataExchange* pDX) override {
        // Calling an empty std::function throws, and a dialog can run an exchange while it is
        // being created, before a test has set one.
        if (exchange) exchange(pDX);
    }
};

// A plain function pointer, so the lambdas in the table can't capture anything. Limits and message
// ids are therefore written inside their bodies.
typedef void (*Validator)(CDataExchange* pDX, const CString& value);

struct ValidatorCase {
    const char* name;
    Validator validate;
    std::string good;  // empty: no text passes
    // Used twice: typed into the control, where it must be refused, and loaded from the variable,
    // where it must pass.
    std::string bad;
    // The text after the placeholders are filled: limits 8 and 63 turn "%1~%2" into "8~63".
    const char* message;
    UINT type;
    // The help id given to the message box. The TextLength rows expect the id of their string, the
    // others 0.
    UINT help;
};

const UINT kExcl = MB_ICONEXCLAMATION;

// Good and bad texts sit close to the limit where there is one: 8 against 7 characters for the
// minimum, 63 against 64 for the maximum. The hex row passes with six digits, so that validator
// looks at the characters and not at the length its message mentions. Fail refuses whatever it is
// given and so has no good text.
const ValidatorCase kCases[] = {
    {"TextLengthBelowMin",
     [](CDataExchange* pDX, const CString& v) { DDV_TextLength(pDX, v, 8, 63, IDS_PASSPHRASE_LENGTH); },
     "12345678", "1234567", "The length of the passphrase should be 8~63", kExcl, IDS_PASSPHRASE_LENGTH},
    {"TextLengthAboveMax",
     [](CDataExchange* pDX, const CString& v) { DDV_TextLength(pDX, v, 8, 63, IDS_PASSPHRASE_LENGTH); },
     std::string(63, 'p'), std::string(64, 'p'), "The length of the passphrase should be 8~63", kExcl,
     IDS_PASSPHRASE_LENGTH},
    {"NotBlankBlanks", [](CDataExchange* pDX, const CString& v) { DDV_NotBlank(pDX, v, IDS_FIELD_NOT_BLANK); },
     " a", "   ", "The filed can not be blank", kExcl, 0},
    {"NotBlankEmpty", [](CDataExchange* pDX, const CString& v) { DDV_NotBlank(pDX, v, IDS_VLAN_NAME_BLANK); },
     "v1", "", "The VLAN name field can not be blank", kExcl, 0},
    {"HexPassPhrase", [](CDataExchange* pDX, const CString& v) { DDV_HexPassPhrase(pDX, v); }, "00aaFF", "00aaFG",
     "notice: 8~63 in ASCII or 64 in Hex.", MB_OK, 0},
    {"Fail", [](CDataExchange* pDX, const CString&) { DDV_Fail(pDX, IDS_INVALID_TIME_FRAME); }, "", "any",
     "Invalid Time Frame!", kExcl, 0},
    {"NoEdgeBlank", [](CDataExchange* pDX, const CString& v) { DDV_NoEdgeBlank(pDX, v, IDS_EDGE_BLANK); }, "a b",
     "a ", "The first character and last character can't be blank.", kExcl, 0},
    {"EmailAddress", [](CDataExchange* pDX, const CString& v) { DDV_EmailAddress(pDX, v, IDS_WRONG_EMAIL); },
     "ops@example.net", "ops@", "Wrong Email Address !", kExcl, 0},
    {"EmailAddressEmpty", [](CDataExchange* pDX, const CString& v) { DDV_EmailAddress(pDX, v, IDS_WRONG_EMAIL); },
     "a@b", "", "Wrong Email Address !", kExcl, 0},
    {"EmailAddressNotAscii",
     [](CDataExchange* pDX, const CString& v) { DDV_EmailAddress(pDX, v, IDS_WRONG_EMAIL); }, "ops@example.net",
     "ops@ex\xE4mple.net", "Wrong Email Address !", kExcl, 0},
    {"MailChars", [](CDataExchange* pDX, const CString& v) { DDV_MailChars(pDX, v, IDS_INVALID_CHARACTERS); },
     "a.b@c", "a-b@c", "There are some invalid characters !", kExcl, 0},
    {"KeyChars", [](CDataExchange* pDX, const CString& v) { DDV_KeyChars(pDX, v, IDS_INVALID_CHARACTERS); },
     "a-b_c.d@e", "a b", "There are some invalid characters !", kExcl, 0},
    {"Ascii", [](CDataExchange* pDX, const CString& v) { DDV_Ascii(pDX, v, IDS_INVALID_CHARACTERS); },
     "plain ~", "caf\xE9", "There are some invalid characters !", kExcl, 0},
    {"ExactLength",
     [](CDataExchange* pDX, const CString& v) { DDV_ExactLength(pDX, v, IDS_KEY_LENGTH, 10, "HEX"); },
     "0123456789", "01234", "The Lenth of key must be 10 HEX number ", kExcl, 0},
    {"SameText",
     [](CDataExchange* pDX, const CString& v) { DDV_SameText(pDX, v, "secret", IDS_PASSPHRASE_NOT_MATCHED); },
     "secret", "Secret", "The PassPhrase and Confirm PassPhrase are not matched ", kExcl, 0},
    {"HostIp", [](CDataExchange* pDX, const CString& v) { DDV_HostIp(pDX, v, IDS_INVALID_IP); }, "192.168.0.1",
     "127.0.0.1", "Invalid IP Address!", kExcl, 0},
    {"HostIpEmpty", [](CDataExchange* pDX, const CString& v) { DDV_HostIp(pDX, v, IDS_STATIC_IP_INVALID); },
     "10.0.0.1", "", "The static ip address is invalid", kExcl, 0},
    {"NonZeroHostIp",
     [](CDataExchange* pDX, const CString& v) { DDV_NonZeroHostIp(pDX, v, IDS_INVALID_GATEWAY); }, "10.0.0.1",
     "0.0.0.0", "Invalid Gateway Address!", kExcl, 0},
    {"Netmask", [](CDataExchange* pDX, const CString& v) { DDV_Netmask(pDX, v, IDS_INVALID_SUBNET_MASK); },
     "255.255.255.0", "255.255.255.255", "Invalid Subnet Mask!", kExcl, 0},
    {"Check", [](CDataExchange* pDX, const CString& v) { DDV_Check(pDX, v == "yes", IDS_SELECT_DAYS); }, "yes",
     "no", "Please Select Day(s) !", kExcl, 0},
};

class ValidatorDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dlg.Create(IDD_VALIDATOR_TEST));
    }
    void TearDown() override { dlg.DestroyWindow(); }

    // The value, its validator, then a second field the exchange reaches
    // only when the first one passes.
    void Exchange(Validator validate) {
        // The order matters: the validator follows the transfer of its own field, so a failure
        // belongs to IDC_VT_VALUE. The second transfer comes last, to show whether the exchange
        // went on after the validator.
        dlg.exchange = [this, validate](CDataExchange* pDX) {
            DDX_Text(pDX, IDC_VT_VALUE, value);
            validate(pDX, value);
            DDX_Text(pDX, IDC_VT_NEXT, next);
        };
    }
    HWND Item(int id) { return dlg.GetDlgItem(id)->m_hWnd; }
    CString ItemText(int id) { return dlg.GetDlgItem(id)->GetWindowTextString(); }

    // Declared before the dialog, so it is constructed first and destroyed last, and boxes are
    // recorded through the dialog's whole life.
    MessageBoxLog log;
    ValidatorDialog dlg;
    CString value;
    CString next;
};

// Adds the table rows to the shared fixture, so the TEST_F cases below can use the same dialog
// without a parameter.
class ValidatorRowTest : public ValidatorDialogTest, public ::testing::WithParamInterface<ValidatorCase> {};

TEST_P(ValidatorRowTest, RefusesWithItsMessageAndFocusAcceptsTheGoodText) {
    const ValidatorCase& c = GetParam();
    Exchange(c.validate);
    dlg.SetDlgItemText(IDC_VT_NEXT, "typed");

    // The control holds "typed" and the variable "untouched". If the exchange got past the failing
    // validator, the variable would change to "typed".
    next = "untouched";
    dlg.SetDlgItemText(IDC_VT_VALUE, c.bad.c_str());
    ::SetFocus(Item(IDC_VT_NEXT));
    // The focus has to start on the other control, or its return to the value field would prove
    // nothing.
    ASSERT_EQ(::GetFocus(), Item(IDC_VT_NEXT));
    EXPECT_FALSE(dlg.UpdateData(TRUE)) << "the exchange fails";
    ASSERT_EQ(log.boxes.size(), 1u);
    EXPECT_EQ(log.boxes[0].text, c.message);
    EXPECT_EQ(log.boxes[0].type, c.type);
    EXPECT_EQ(log.boxes[0].help, c.help);
    EXPECT_EQ(::GetFocus(), Item(IDC_VT_VALUE)) << "the focus is back on the control";
    EXPECT_EQ(next, "untouched") << "the exchange stopped at the failing validator";

    // Goes on in the same dialog after the refusal, so it also shows that a failed exchange
    // doesn't spoil the next one.
    if (!c.good.empty()) {
        log.boxes.clear();
        dlg.SetDlgItemText(IDC_VT_VALUE, c.good.c_str());
        EXPECT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_TRUE(log.boxes.empty());
        EXPECT_EQ(value, c.good.c_str());
        EXPECT_EQ(next, "typed");
    }

    // Loading checks nothing.
    log.boxes.clear();
    // The refused text goes in through the variable this time. It must reach the control without a
    // box, so that a stored value which breaks the rules can still be shown and corrected.
    value = c.bad.c_str();
    EXPECT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_TRUE(log.boxes.empty());
    EXPECT_EQ(ItemText(IDC_VT_VALUE), c.bad.c_str());
}

// The row's name becomes part of the test name. GoogleTest needs these names to be unique and free
// of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Validators, ValidatorRowTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ValidatorCase>& info) { return info.param.name; });

TEST_F(ValidatorDialogTest, ExactLengthLimitsTheEditWhileLoading) {
    Exchange([](CDataExchange* pDX, const CString& v) { DDV_ExactLength(pDX, v, IDS_KEY_LENGTH, 26, "HEX"); });
    // Three characters where 26 are required: loading sets the limit of the edit but doesn't judge
    // the text.
    value = "abc";
    EXPECT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(::SendMessageA(Item(IDC_VT_VALUE), EM_GETLIMITTEXT, 0, 0), 26);
    // The limit belongs to the control the validator follows; the second field must not pick it
    // up.
    EXPECT_NE(::SendMessageA(Item(IDC_VT_NEXT), EM_GETLIMITTEXT, 0, 0), 26);
}

TEST_F(ValidatorDialogTest, WindowTextExchangesTheWholeText) {
    dlg.exchange = [this](CDataExchange* pDX) { DDX_WindowText(pDX, IDC_VT_VALUE, value); };
    value = "loaded";
    EXPECT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(ItemText(IDC_VT_VALUE), "loaded");

    // Long enough to expose a transfer through a small fixed buffer, which would cut the text.
    std::string longText(5000, 'w');
    dlg.SetDlgItemText(IDC_VT_VALUE, longText.c_str());
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(value, longText.c_str());

    // The variable still holds the 5000 characters, so an empty control has to clear it and not
    // merely leave it alone.
    dlg.SetDlgItemText(IDC_VT_VALUE, "");
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(value, "");
}

}  // namespace
