// Channel and transmit power of the bands, on the system command object.
#include "Blocks.h"
#include "Codes.h"

#include <cstdlib>
#include <sstream>

using namespace aphelp;

namespace {

// Band count at 0, the texts of band 1 at 4 and of band 2 at 1028.
const size_t kBandTextsSize = 2052;
// Two texts of 1024 bytes behind the 4-byte count fill the block exactly: 4 + 2 * 1024 = 2052.
// Width, offsets and block size have to change together.
const size_t kBandTextWidth = 1024;
const size_t kBandTextOffset[] = {4, 1028};

// Builds the block that both list calls return; textOf supplies the text for a band number counted
// from 1. The offset table has two entries, so the band count must not go above 2.
template <class TextOfBand>
Completion BandTexts(const TiXmlDocument& state, TextOfBand textOf) {
    Block block = NewBlock(kBandTextsSize);
    BlockWriter out(block->data(), block->size());
    const int bands = BandCount(state);
    out.Int(0, bands);
    for (int band = 1; band <= bands; ++band)
        out.Text(kBandTextOffset[band - 1], kBandTextWidth, textOf(band));
    return BlockCompletion(block);
}

// Compares whole items as numbers, so channel 1 is not found in "11,13". Empty items are skipped
// because atoi would read them as 0.
bool ListHasChannel(const std::string& list, int channel) {
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty() && std::atoi(item.c_str()) == channel) return true;
    return false;
}

// The band whose channel list holds the channel, or 0.
int BandOfChannel(const TiXmlDocument& state, int channel) {
    // Bands are tried in order, so a channel in both lists goes to band 1.
    for (int band = 1; band <= BandCount(state); ++band)
        if (ListHasChannel(ReadSetting(state, "wlan.channels", band), channel)) return band;
    return 0;
}

}  // namespace

AP_API int AP_CALL apPlugGetChannelList(AP_HANDLE object, DeviceAccessCallback callback, DWORD context,
                                        int mode) {
    Journal("apPlugGetChannelList");
    return StartFamilyRequest(object, Family::SysCommand, callback, context, mode, [](Device& device) {
        return BandTexts(device.state,
                         [&](int band) { return ReadSetting(device.state, "wlan.channels", band); });
    });
}

AP_API int AP_CALL apPlugGetTransPower(AP_HANDLE object, DeviceAccessCallback callback, DWORD context,
                                       int mode) {
    Journal("apPlugGetTransPower");
    return StartFamilyRequest(object, Family::SysCommand, callback, context, mode, [](Device& device) {
        // The power is stored as a number and handed out as text; a band with no stored value is
        // read as level 0.
        return BandTexts(device.state,
                         [&](int band) { return PowerText(ReadSettingInt(device.state, "wlan.txpower", band)); });
    });
}

AP_API int AP_CALL apSysChangeChannel(AP_HANDLE object, DeviceAccessCallback callback, int channel,
                                      DWORD context, int mode) {
    Journal("apSysChangeChannel");
    // The channel is captured by value, so the work does not depend on this call's arguments still
    // existing.
    return StartFamilyRequest(object, Family::SysCommand, callback, context, mode, [channel](Device& device) {
        // The caller names no band; the channel picks it. With "1,6,11" for band 1 and "36,40" for
        // band 2, channel 36 is written to band 2 and band 1 stays as it is.
        int band = BandOfChannel(device.state, channel);
        if (!band) return Failure(AP_ERR_BAD_VALUE);
        WriteSetting(device, "wlan.channel", std::to_string(channel), band);
        return Completion();
    });
}

AP_API int AP_CALL apPlugSetTransPower(AP_HANDLE object, DeviceAccessCallback callback, int power,
                                       DWORD context, int mode) {
    Journal("apPlugSetTransPower");
    return StartFamilyRequest(object, Family::SysCommand, callback, context, mode, [power](Device& device) {
        // Tested before the loop, so a refused level changes neither band.
        if (!IsPowerLevel(power)) return Failure(AP_ERR_BAD_VALUE);
        // One level is set on all the bands the device has; there is no setting one band alone
        // through this call.
        for (int band = 1; band <= BandCount(device.state); ++band)
            WriteSetting(device, "wlan.txpower", std::to_string(power), band);
        return Completion();
    });
}
