// The document/view part of the framework layer: documents, views, frame
// windows with their client-area creation, document templates and their
// manager, the static splitter, the status bar and the memory device
// context. Thin over Win32, with MFC's names; our own code.
//
// Command routing: a command that reaches a frame goes to its active view
// (which passes it on to its document, which passes it on to its template),
// then to the frame itself, then to the application.
#pragma once

#include <vector>

#include "afxres.h"
#include "afxwin.h"

class CDocument;
class CView;
class CFrameWnd;
class CDocTemplate;

// Frame styles (kept in the low word of a top-level window's style).
#define FWS_ADDTOTITLE 0x00008000L   // the title shows the document's name
#define FWS_PREFIXTITLE 0x00004000L  // the document's name goes first

// Control bar styles (kept by the bar, not given to the window).
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)

// Messages of the framework.
#define WM_SIZEPARENT 0x0361     // lParam: AFX_SIZEPARENTPARAMS*; a bar takes its place
#define WM_INITIALUPDATE 0x0364  // sent to the frame's descendants before the first show

// The layout that a frame hands its bars: each takes its part of the rect.
struct AFX_SIZEPARENTPARAMS {
    HDWP hDWP;
    RECT rect;
    SIZE sizeTotal;
    BOOL bStretch;
};

// Message map entries for messages that the core header does not name.
#ifndef ON_WM_MOUSEACTIVATE
#define ON_WM_MOUSEACTIVATE()                                                                      \
    {AfxEntryMessage, WM_MOUSEACTIVATE, 0, 0,                                                      \
     AFX_THUNK(*_result = self->OnMouseActivate(CWnd::FromHandle((HWND)wParam), LOWORD(lParam), HIWORD(lParam)))},
#endif
#ifndef ON_WM_RBUTTONUP
#define ON_WM_RBUTTONUP() \
    {AfxEntryMessage, WM_RBUTTONUP, 0, 0, AFX_THUNK(self->OnRButtonUp((UINT)wParam, CPoint(lParam)))},
#endif
#ifndef ON_WM_CAPTURECHANGED
#define ON_WM_CAPTURECHANGED() \
    {AfxEntryMessage, WM_CAPTURECHANGED, 0, 0, AFX_THUNK(self->OnCaptureChanged(CWnd::FromHandle((HWND)lParam)))},
#endif
#ifndef ON_WM_GETDLGCODE
#define ON_WM_GETDLGCODE() {AfxEntryMessage, WM_GETDLGCODE, 0, 0, AFX_THUNK(*_result = self->OnGetDlgCode())},
#endif

// ---------------------------------------------------------------------------
// Creation context: what a frame's client-area creation needs to know.

struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;  // the view to create
    CDocument* m_pCurrentDoc = nullptr;        // the document the view shows
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// ---------------------------------------------------------------------------
// Documents

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    // Views.
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
    CView* GetNextView(POSITION& rPosition) const { return static_cast<CView*>(m_viewList.GetNext(rPosition)); }
    // Calls OnUpdate of every view but the sender, in the order they were added.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

    virtual BOOL OnNewDocument();
    // Destroys the frames of the document's views and, when auto-deleting,
    // the document itself.
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    // A view came or went; the last view gone closes an auto-deleting document.
    virtual void OnChangedViewList();
    virtual BOOL CanCloseFrame(CFrameWnd*) { return TRUE; }
    virtual void PreCloseFrame(CFrameWnd*) {}

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    BOOL m_bAutoDelete = TRUE;  // deleted when its last view goes

    DECLARE_MESSAGE_MAP()

protected:
    CString m_strTitle;
    BOOL m_bModified = FALSE;
    CDocTemplate* m_pDocTemplate = nullptr;
    CPtrList m_viewList;
    friend class CDocTemplate;
};

// ---------------------------------------------------------------------------
// Views: child windows that show a document. Created on the heap from their
// run-time class; they delete themselves after their window is gone.

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnInitialUpdate();
    // Default: the whole view is repainted.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT, CFrameWnd*) {}

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void PostNcDestroy() override { delete this; }

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

protected:
    CView() = default;
    CDocument* m_pDocument = nullptr;
    friend class CDocument;
};

// ---------------------------------------------------------------------------
// Control bars: children of a frame that take a border of its client area
// (WM_SIZEPARENT) before the pane gets the rest.

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    // Size of the bar: the length is the client's, the height its own.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);

    afx_msg LRESULT OnSizeParent(WPARAM, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

protected:
    DWORD m_dwStyle = 0;  // CBRS_ bits
};

// The status bar: the common status control, one pane per indicator; a
// separator pane (ID_SEPARATOR) stretches. The first separator pane is the
// message pane: SetWindowText and the frame's SetMessageText write there.
class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                        UINT nID = AFX_IDW_STATUS_BAR);
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    int GetCount() const { return m_ids.GetSize(); }
    UINT GetItemID(int nIndex) const;
    int CommandToIndex(UINT nIDFind) const;
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;
    void GetPaneText(int nIndex, CString& rString) const { rString = GetPaneText(nIndex); }
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

    ~CStatusBar() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg LRESULT OnSetText(WPARAM, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    // What the control's picture is made of, as far as the control tells it.
    struct Look {
        CSize size;
        DWORD style = 0;
        BOOL enabled = FALSE;
        HFONT font = nullptr;
        unsigned generation = 0;
        std::vector<int> rights;
        std::vector<DWORD> kinds;  // text length and drawing type of each part
        std::vector<HICON> icons;
        std::vector<CString> texts;
        bool operator==(const Look& other) const;
        // The same but for the texts of the parts.
        bool SameButTexts(const Look& other) const;
    };
    struct Picture {
        Look look;
        HBITMAP bitmap;
    };
    void UpdateParts();
    int MessagePane() const;
    // FALSE when the control's picture cannot be told from its queries.
    BOOL CurrentLook(Look& look) const;
    HBITMAP DrawPicture(CDC& target, const CSize& size, const CRect& band = CRect(0, 0, 0, 0));
    CRect UniformBand(const Look& look) const;
    HBITMAP KeptPicture(const Look& look);
    HBITMAP NewPicture(CDC& target, const Look& look);
    HBITMAP RedrawTexts(CDC& target, const Picture& base, const Look& look);
    CRect TextReach(int part, const CString& text, BOOL wholePart) const;
    void DropPictures();
    CUIntArray m_ids;
    std::vector<Picture> m_pictures;  // the latest first
    unsigned m_nLookGeneration = 0;   // counts changes the queries do not show
};

// ---------------------------------------------------------------------------
// Frame windows

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd() = default;

    static const CRect rectDefault;  // CW_USEDEFAULT position and size

    // Creates the frame from its resources: title (first part of the string
    // nIDResource), menu, icon and accelerators nIDResource. The context is
    // handed to the client-area creation.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                        DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);

    // Client area: by default one view of the context's class in the pane.
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    // Bars take their borders, the pane (AFX_IDW_PANE_FIRST) the rest.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver);

    virtual void ActivateFrame(int nCmdShow = -1);
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();

    // The message pane of the status bar.
    virtual CWnd* GetMessageBar();
    virtual void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);

    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
    CString GetTitle() const { return m_strTitle; }
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PostNcDestroy() override { delete this; }

    // Menu items without a handler anywhere on the route are disabled.
    BOOL m_bAutoMenuEnable = TRUE;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg LRESULT OnPrint(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    HACCEL m_hAccelTable = nullptr;
    BOOL m_bFramePaintDue = FALSE;  // shown, its frame not painted since
    CView* m_pViewActive = nullptr;
    CString m_strTitle;
    UINT m_nIDResource = 0;
};

// ---------------------------------------------------------------------------
// The static splitter: a fixed grid of panes with bars between them that the
// operator can drag. Pane (row, col) has the id AFX_IDW_PANE_FIRST + row * 16 + col.

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd() = default;

    virtual BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                              UINT nID = AFX_IDW_PANE_FIRST);
    // A view of the class in the pane; the initial size is the pane's ideal size.
    virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return static_cast<int>(m_cols.size()); }
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetColumnInfo(int col, int cxIdeal, int cxMin);

    CWnd* GetPane(int row, int col) const;
    int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }
    BOOL IsChildPane(CWnd* pWnd, int* pRow, int* pCol) const;

    // Places the panes: every row and column but the last at its ideal size
    // (none when that is below its minimum), the last takes the rest.
    virtual void RecalcLayout();
    // A view pane becomes the frame's active view, another pane gets the focus.
    virtual void SetActivePane(int row, int col, CWnd* pWnd = nullptr);
    virtual CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr);

    // Geometry, in client coordinates: the rectangle of a pane and of the bar
    // after a column (vertical bar) or a row (horizontal bar).
    CRect GetPaneRect(int row, int col) const;
    CRect GetColumnBarRect(int col) const;
    CRect GetRowBarRect(int row) const;

    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);

    DECLARE_MESSAGE_MAP()

protected:
    struct CRowColInfo {
        int nMinSize = 0;
        int nIdealSize = 0;
        int nCurSize = 0;
    };
    // -1 when the point is on no bar; else the column (vertical) or row.
    int HitColumnBar(CPoint point) const;
    int HitRowBar(CPoint point) const;
    static void Layout(std::vector<CRowColInfo>& info, int extent, int gap, int border);
    int Position(const std::vector<CRowColInfo>& info, int index, int gap, int border) const;

    std::vector<CRowColInfo> m_rows;
    std::vector<CRowColInfo> m_cols;
    int m_cxSplitter = 3, m_cySplitter = 3;  // the bar
    int m_cxBorder = 2, m_cyBorder = 2;      // the sunken edge around each pane
    int m_nTrackCol = -1, m_nTrackRow = -1;  // the bar being dragged
    int m_nTrackOffset = 0;
};

// ---------------------------------------------------------------------------
// Document templates: a document class, a frame class and a view class tied
// to one resource id; they create a document with its frame and view.

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    ~CDocTemplate() override;

    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
    // The parts of the string nIDResource, separated by newlines.
    virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;
    virtual void LoadTemplate();

    virtual POSITION GetFirstDocPosition() const = 0;
    virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;
    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);

    virtual CDocument* CreateNewDocument();
    // A frame of the frame class created from the resources, with a view of
    // the view class on the document; null on failure.
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    // A new document (path null) with its frame; documents here hold no files,
    // so a path gives null.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual void SetDefaultTitle(CDocument* pDocument) = 0;
    virtual void CloseAllDocuments(BOOL bEndSession);

    UINT GetResourceId() const { return m_nIDResource; }

protected:
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);

    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
};

// One document at a time.
class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                       CRuntimeClass* pViewClass);
    ~CSingleDocTemplate() override;

    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& rPos) const override;
    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* pDocument) override;

protected:
    CDocument* m_pOnlyDoc = nullptr;
};

// The application's document templates; deleting the manager deletes them.
class CDocManager : public CObject {
public:
    CDocManager() = default;
    ~CDocManager() override;
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    virtual void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const {
        return static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
    }
    int GetDocTemplateCount() const { return m_templateList.GetCount(); }
    int GetOpenDocumentCount() const;
    // A new document of the first template.
    virtual void OnFileNew();
    virtual void CloseAllDocuments(BOOL bEndSession);

protected:
    CPtrList m_templateList;
};

// What a command line asks of the application.
class CCommandLineInfo : public CObject {
public:
    enum Command { FileNew, FileOpen, FileNothing = -1 };
    Command m_nShellCommand = FileNew;
    CString m_strFileName;
    // One parameter of the command line: a file name opens it; flags are ignored.
    virtual void ParseParam(LPCTSTR lpszParam, BOOL bFlag, BOOL bLast);
};

// ---------------------------------------------------------------------------
// Painting through a memory bitmap: everything drawn on a CMemDC goes to a
// bitmap of the rectangle (same coordinates as the target), which the
// destructor copies to the target in one go.

class CMemDC : public CDC {
public:
    CMemDC(CDC* pDC, const CRect& rect);
    ~CMemDC() override;
    CMemDC(const CMemDC&) = delete;
    CMemDC& operator=(const CMemDC&) = delete;
    const CRect& GetRect() const { return m_rect; }

private:
    CDC* m_pDC;
    CBitmap m_bitmap;
    HGDIOBJ m_hOldBitmap = nullptr;
    CRect m_rect;
};
