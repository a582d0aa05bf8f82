// The records of the Log page: the log settings (the module's own, passed
// between the panes) and the e-mail notification record that the device
// access library exchanges whole.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct LogSettingsRecord {
    char server[20];
    int32_t systemActivity;
    int32_t wirelessActivity;
    int32_t notice;
    int32_t serverEnabled;  // 1 when the server is neither empty nor "0.0.0.0"
};
static_assert(offsetof(LogSettingsRecord, systemActivity) == 20, "log settings layout");
static_assert(offsetof(LogSettingsRecord, serverEnabled) == 32, "log settings layout");
static_assert(sizeof(LogSettingsRecord) == 36, "log settings layout");

// SMTP kinds of the record.
enum SmtpKind { kSmtpInternal = 1, kSmtpGmail = 2, kSmtpHotmail = 3 };

struct EmailNotifyRecord {
    char server[256];
    int32_t authentication;
    char userName[256];
    char password[256];
    char schedule[12];  // one of the schedule texts
    int32_t port;
    int32_t sslTls;
    int32_t smtpKind;  // SmtpKind
    int32_t enable;
    char from[256];
    char to[256];
};
static_assert(offsetof(EmailNotifyRecord, authentication) == 256, "e-mail record layout");
static_assert(offsetof(EmailNotifyRecord, userName) == 260, "e-mail record layout");
static_assert(offsetof(EmailNotifyRecord, password) == 516, "e-mail record layout");
static_assert(offsetof(EmailNotifyRecord, schedule) == 772, "e-mail record layout");
static_assert(offsetof(EmailNotifyRecord, port) == 784, "e-mail record layout");
static_assert(offsetof(EmailNotifyRecord, sslTls) == 788, "e-mail record layout");
static_assert(offsetof(EmailNotifyRecord, smtpKind) == 792, "e-mail record layout");
static_assert(offsetof(EmailNotifyRecord, enable) == 796, "e-mail record layout");
static_assert(offsetof(EmailNotifyRecord, from) == 800, "e-mail record layout");
static_assert(offsetof(EmailNotifyRecord, to) == 1056, "e-mail record layout");
static_assert(sizeof(EmailNotifyRecord) == 1312, "e-mail record layout");

// The second output buffer of the e-mail get, which the page does not read.
const size_t kEmailNotifyReservedSize = 508;

#pragma pack(pop)
