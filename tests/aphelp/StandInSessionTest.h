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
