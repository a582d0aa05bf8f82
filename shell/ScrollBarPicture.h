// The pictures of the pages' non-client areas (their scroll bars): painted
// once by the system, then copied back for a later paint of the same look,
// unless the mouse is on a bar. Themed scroll bars draw slowly under Wine, and
// a page shows its bars again on every switch. The pages share one store:
// pages of one size and bar state show the same bars, so a page shown for the
// first time reuses what another page's look painted.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

class CScrollBarPicture {
public:
    CScrollBarPicture() = default;
    ~CScrollBarPicture();
    // The pages' shared store, made by its first user and freed with its
    // last.
    static CScrollBarPicture* Acquire();
    static void Release(CScrollBarPicture* store);
    CScrollBarPicture(const CScrollBarPicture&) = delete;
    CScrollBarPicture& operator=(const CScrollBarPicture&) = delete;

    // WM_NCPAINT of a window with scroll bars and no caption: the kept
    // picture when it shows the present look, the default painting otherwise
    // (kept when it can be reused).
    void Paint(HWND window, const std::function<void()>& paintDefault);
    // Forgets the pictures (the window goes, or the system's look changed).
    void Drop();
    size_t KeptCount() const { return m_pictures.size(); }

private:
    struct Band {
        RECT rect;  // window coordinates
        HBITMAP bitmap;
    };
    // What the non-client area is drawn from, in window coordinates.
    struct Look {
        SIZE window = {0, 0};
        RECT client = {0, 0, 0, 0};
        DWORD style = 0;
        DWORD exStyle = 0;
        COLORREF colours[3] = {0, 0, 0};
        SCROLLBARINFO bars[2] = {};
        bool operator==(const Look& other) const;
    };
    struct Picture {
        Look look;
        std::vector<Band> bands;
    };
    static bool CurrentLook(HWND window, Look& look);
    static bool FullyVisible(HWND window, const Look& look);
    static std::vector<RECT> BandsOf(const Look& look);
    bool Keep(HWND window, const Look& look);
    const Picture* Find(const Look& look);

    std::vector<Picture> m_pictures;  // the latest first
    int m_users = 0;
};
