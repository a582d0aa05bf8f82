// Icon pictures from the module's resources.
#include "IconImages.h"

#include <cstring>

namespace {

#pragma pack(push, 2)
// An entry of an icon group resource.
struct GroupIconEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

const size_t kGroupHeaderBytes = 6;  // reserved, type, count

// The locked bytes of a resource and their count; null where there is none.
const BYTE* ResourceBytes(HINSTANCE module, LPCSTR name, LPCSTR type, DWORD& bytes) {
    bytes = 0;
    HRSRC found = ::FindResourceA(module, name, type);
    HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    if (!loaded) return nullptr;
    bytes = ::SizeofResource(module, found);
    return static_cast<const BYTE*>(::LockResource(loaded));
}

// The id of the group's only image of size x size, 0 where it has none or
// more than one (the system then chooses by the display).
WORD OnlyImageOfSize(HINSTANCE module, UINT id, int size) {
    DWORD bytes = 0;
    const BYTE* group = ResourceBytes(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */, bytes);
    if (!group || bytes < kGroupHeaderBytes) return 0;
    WORD count = 0;
    std::memcpy(&count, group + 4, sizeof count);
    if (bytes < kGroupHeaderBytes + count * sizeof(GroupIconEntry)) return 0;
    WORD found = 0;
    int matches = 0;
    for (WORD i = 0; i < count; ++i) {
        GroupIconEntry entry;
        std::memcpy(&entry, group + kGroupHeaderBytes + i * sizeof entry, sizeof entry);
        const int width = entry.width ? entry.width : 256, height = entry.height ? entry.height : 256;
        if (width != size || height != size) continue;
        found = entry.id;
        ++matches;
    }
    return matches == 1 ? found : 0;
}

// A 32-bit image of size x size and its mask as an icon resource holds them.
struct IconBits {
    const BYTE* colour = nullptr;  // rows bottom-up, blue green red alpha
    const BYTE* mask = nullptr;    // rows bottom-up, 1 = clear
    int size = 0;
    size_t MaskRowBytes() const { return static_cast<size_t>((size + 31) / 32) * 4; }
};

bool ReadIconBits(const BYTE* image, DWORD bytes, int size, IconBits& bits) {
    BITMAPINFOHEADER header;
    if (!image || bytes < sizeof header) return false;
    std::memcpy(&header, image, sizeof header);
    if (header.biSize != sizeof header || header.biWidth != size || header.biHeight != 2 * size ||
        header.biPlanes != 1 || header.biBitCount != 32 || header.biCompression != BI_RGB)
        return false;
    bits.size = size;
    const size_t colourBytes = static_cast<size_t>(size) * size * 4;
    if (bytes < sizeof header + colourBytes + bits.MaskRowBytes() * size) return false;
    bits.colour = image + sizeof header;
    bits.mask = bits.colour + colourBytes;
    return true;
}

// Whether each pixel is wholly opaque where the mask keeps it and wholly
// clear where the mask clears it: then the icon drawn over black is its
// colour under its mask.
bool OpaqueOrClearAsMasked(const IconBits& bits) {
    for (int y = 0; y < bits.size; ++y) {
        const BYTE* maskRow = bits.mask + bits.MaskRowBytes() * y;
        for (int x = 0; x < bits.size; ++x) {
            const bool clear = (maskRow[x / 8] >> (7 - x % 8)) & 1;
            const BYTE alpha = bits.colour[(static_cast<size_t>(y) * bits.size + x) * 4 + 3];
            if (alpha != (clear ? 0 : 255)) return false;
        }
    }
    return true;
}

// A bottom-up DIB section of size x size holding a copy of the rows.
HBITMAP SectionOf(const BITMAPINFO* info, const BYTE* rows, size_t bytes) {
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) std::memcpy(bits, rows, bytes);
    return bitmap;
}

int AddIconBits(CImageList& list, const IconBits& bits) {
    BITMAPINFO colourInfo = {};
    colourInfo.bmiHeader.biSize = sizeof colourInfo.bmiHeader;
    colourInfo.bmiHeader.biWidth = bits.size;
    colourInfo.bmiHeader.biHeight = bits.size;
    colourInfo.bmiHeader.biPlanes = 1;
    colourInfo.bmiHeader.biBitCount = 32;
    colourInfo.bmiHeader.biCompression = BI_RGB;
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } maskInfo = {colourInfo.bmiHeader, {{0, 0, 0, 0}, {255, 255, 255, 0}}};
    maskInfo.header.biBitCount = 1;
    HBITMAP colour = SectionOf(&colourInfo, bits.colour, static_cast<size_t>(bits.size) * bits.size * 4);
    HBITMAP mask = SectionOf(reinterpret_cast<const BITMAPINFO*>(&maskInfo), bits.mask, bits.MaskRowBytes() * bits.size);
    int index = colour && mask ? ImageList_Add(list, colour, mask) : -1;
    if (colour) ::DeleteObject(colour);
    if (mask) ::DeleteObject(mask);
    return index;
}

}  // namespace

HICON LoadIconOfSize(HINSTANCE module, UINT id, int size) {
    return static_cast<HICON>(::LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_ICON, size, size, LR_SHARED));
}

int AddIconPicture(CImageList& list, HINSTANCE module, UINT id, int size) {
    int cx = 0, cy = 0;
    if (list.GetIconSize(cx, cy) && cx == size && cy == size) {
        if (WORD image = OnlyImageOfSize(module, id, size)) {
            DWORD bytes = 0;
            const BYTE* stored = ResourceBytes(module, MAKEINTRESOURCEA(image), MAKEINTRESOURCEA(3) /* RT_ICON */, bytes);
            IconBits bits;
            if (ReadIconBits(stored, bytes, size, bits) && OpaqueOrClearAsMasked(bits)) return AddIconBits(list, bits);
        }
    }
    return list.Add(LoadIconOfSize(module, id, size));
}
