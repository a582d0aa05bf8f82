// A test against one emulated device through an open session of the library.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "apEmu.h"

class EmulatedDeviceTest : public ::testing::Test {
protected:
    explicit EmulatedDeviceTest(const char* device) : m_device(device) {}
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
    void Set(const char* path, const char* value) { ASSERT_TRUE(apEmuSetValue(m_device, path, value)) << path; }
    // A value of the device's tree, empty when missing.
    std::string Value(const char* path) const {
        char buffer[4096] = {0};
        apEmuGetValue(m_device, path, buffer, sizeof buffer);
        return buffer;
    }

    const char* m_device;
    AP_HANDLE session = nullptr;
};
