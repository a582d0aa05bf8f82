// The emulated library set up with one device and a session on it, for the
// tests of an object family.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "apEmu.h"

class StandInSessionTest : public ::testing::Test {
protected:
    explicit StandInSessionTest(const char* device) : m_device(device) {}

    void SetUp() override {
        apEmuReset();
        ASSERT_EQ(apInitSnmpLibrary(nullptr), 0);
        ASSERT_TRUE(apEmuCreateDevice(m_device));
        session = apSnmpOpenSession(56, "ZRX4410");
        ASSERT_EQ(apSnmpSetSession(session, 1, "public", "private", 300, m_device, 1, 0), 0);
    }
    void TearDown() override {
        apSnmpCloseSession(session);
        apUninitSnmpLibrary();
        apEmuReset();
    }
    // A value of the device's tree, empty when missing.
    std::string Value(const std::string& path) const {
        char buffer[4096] = {0};
        apEmuGetValue(m_device, path.c_str(), buffer, sizeof buffer);
        return buffer;
    }
    // The "path=value" lines that set requests wrote to the device.
    std::string WriteJournal() const {
        char buffer[8192] = {0};
        apEmuWriteJournal(m_device, buffer, sizeof buffer);
        return buffer;
    }

    const char* m_device;
    AP_HANDLE session = nullptr;
};

// The same with a wireless object on the session, read once.
class WirelessObjectTest : public StandInSessionTest {
protected:
    explicit WirelessObjectTest(const char* device) : StandInSessionTest(device) {}

    void SetUp() override {
        StandInSessionTest::SetUp();
        wireless = apWirelessOpen(session, 0);
        ASSERT_NE(wireless, nullptr);
        ASSERT_EQ(Read(), 0);
    }
    int Read() { return apSnmpSendGetRequest(wireless, nullptr, 0, AP_MODE_SYNC, 0); }
    int Write() { return apSnmpSendSetRequest(wireless, nullptr, 0, AP_MODE_SYNC, 0); }

    AP_HANDLE wireless = nullptr;
};
