// Documents, document templates, the document manager and the shell command
// of the application.
#include "afxext.h"

// ---------------------------------------------------------------------------
// CDocument

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
END_MESSAGE_MAP()

CDocument::~CDocument() {
    // Views outliving their document must not point back to it.
    for (POSITION pos = m_viewList.GetHeadPosition(); pos;) GetNextView(pos)->m_pDocument = nullptr;
    m_viewList.RemoveAll();
    // The template drops its pointers too, so a later OpenDocumentFile creates a new document and
    // does not reach for this one.
    if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle) {
    m_strTitle = lpszTitle;
    for (POSITION pos = GetFirstViewPosition(); pos;) {
        CFrameWnd* frame = GetNextView(pos)->GetParentFrame();
        if (frame) frame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::AddView(CView* pView) {
    if (!pView || m_viewList.Find(pView)) return;
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView) {
    POSITION pos = m_viewList.Find(pView);
    if (!pos) return;
    m_viewList.RemoveAt(pos);
    // The back pointer is cleared before the notification, because OnChangedViewList may delete
    // this document and no member may be used after it.
    pView->m_pDocument = nullptr;
    OnChangedViewList();  // may delete the document
}

void CDocument::OnChangedViewList() {
    // The last view leaving ends an auto-delete document. OnCloseDocument switches the flag off
    // while it empties the list, which keeps this test from starting a second close.
    if (m_bAutoDelete && m_viewList.IsEmpty()) OnCloseDocument();
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
    for (POSITION pos = GetFirstViewPosition(); pos;) {
        // The position moves on before OnUpdate runs, so a view may take itself off the list
        // during its own update. A null sender matches no view and lets all of them update.
        CView* view = GetNextView(pos);
        if (view != pSender) view->OnUpdate(pSender, lHint, pHint);
    }
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument() {
    // The frames go first; their views leave the list as they are destroyed.
    BOOL autoDelete = m_bAutoDelete;
    // With the flag left on, the last view to go would re-enter this function through RemoveView
    // and delete the document in the middle of the loop.
    m_bAutoDelete = FALSE;
    while (!m_viewList.IsEmpty()) {
        CView* view = static_cast<CView*>(m_viewList.GetHead());
        CFrameWnd* frame = view->GetParentFrame();
        if (frame && frame->m_hWnd) {
            PreCloseFrame(frame);
            frame->DestroyWindow();
        }
        // After DestroyWindow the view may be gone, so its address is just compared. If it still
        // heads the list it is removed here, which also keeps the loop moving towards its end.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == view) RemoveView(view);  // a view without a frame
    }
    m_bAutoDelete = autoDelete;
    DeleteContents();
    if (m_bAutoDelete) delete this;
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return m_pDocTemplate ? m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

// ---------------------------------------------------------------------------
// CDocTemplate

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {
    LoadTemplate();
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate() {
    if (m_strDocStrings.IsEmpty()) m_strDocStrings.LoadString(m_nIDResource);
}

// Picks one newline-separated field, counted from 0. With "Main\nDoc\nType" and index 1, the first
// newline is at 4, so start is 5; the next is at 8, and Mid(5, 3) yields "Doc". A missing field
// and an empty one both return FALSE with rString empty.
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
    rString.Empty();
    int start = 0;
    for (int i = 0; i < index; ++i) {
        int next = m_strDocStrings.Find('\n', start);
        if (next < 0) return FALSE;
        start = next + 1;
    }
    int end = m_strDocStrings.Find('\n', start);
    rString = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
    return !rString.IsEmpty();
}

void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
    if (pDoc->m_pDocTemplate == this) pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument() {
    if (!m_pDocClass) return nullptr;
    CDocument* doc = static_cast<CDocument*>(m_pDocClass->CreateObject());
    if (doc) AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
    if (!m_pFrameClass) return nullptr;
    // The context lives on this stack frame. That suffices because LoadFrame creates the window
    // and its view before it returns, but the pointer must not be kept beyond that.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CFrameWnd* frame = static_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
    if (!frame) return nullptr;
    // A frame whose window came and went has deleted itself (PostNcDestroy).
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) return nullptr;
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::CloseAllDocuments(BOOL) {
    POSITION pos = GetFirstDocPosition();
    while (pos) {
        // GetNextDoc has already advanced when the document closes, as closing may delete it and
        // clear the template's pointer.
        CDocument* doc = GetNextDoc(pos);
        doc->OnCloseDocument();
    }
}

// ---------------------------------------------------------------------------
// CSingleDocTemplate

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

CSingleDocTemplate::~CSingleDocTemplate() {
    // A document that outlives its template no longer refers to it.
    if (m_pOnlyDoc) CDocTemplate::RemoveDocument(m_pOnlyDoc);
    m_pOnlyDoc = nullptr;
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const {
    // The 1 is just a non-null token and is never dereferenced. GetNextDoc resets it to null, so a
    // loop over the documents runs once, or not at all without a document.
    return m_pOnlyDoc ? reinterpret_cast<POSITION>(1) : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const {
    CDocument* doc = rPos ? m_pOnlyDoc : nullptr;
    rPos = nullptr;
    return doc;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc) {
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc) {
    CDocTemplate::RemoveDocument(pDoc);
    if (m_pOnlyDoc == pDoc) m_pOnlyDoc = nullptr;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument) {
    CString title;
    if (!GetDocString(title, docName)) title = "Untitled";
    pDocument->SetTitle(title);
}

// A null path asks for a new document: the existing one is reused with its frame, or both are
// made. Failure returns null, and "created" tells whether the document is this call's to remove.
CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
    if (lpszPathName) return nullptr;
    CDocument* doc = m_pOnlyDoc;
    CFrameWnd* frame = nullptr;
    BOOL created = FALSE;
    if (doc) {
        // The one document starts again in its frame.
        POSITION pos = doc->GetFirstViewPosition();
        if (pos) frame = doc->GetNextView(pos)->GetParentFrame();
    } else {
        doc = CreateNewDocument();
        if (!doc) return nullptr;
        created = TRUE;
    }
    if (!frame) {
        // A frame that fails halfway may already have attached a view. Its removal would empty the
        // view list and close the document, leaving doc dangling for the lines below.
        BOOL autoDelete = doc->m_bAutoDelete;
        doc->m_bAutoDelete = FALSE;  // a failed frame must not take the document with it
        frame = CreateNewFrame(doc, nullptr);
        doc->m_bAutoDelete = autoDelete;
        if (!frame) {
            if (created) delete doc;
            return nullptr;
        }
    }
    // Set before OnNewDocument, so an override of that can still choose another title.
    SetDefaultTitle(doc);
    if (!doc->OnNewDocument()) {
        // Destroying the frame removes its views, and an auto-delete document goes with the last
        // of them, hence no delete here.
        if (created) frame->DestroyWindow();
        return nullptr;
    }
    CWinThread* thread = AfxGetThread();
    // Must precede InitialUpdateFrame, which gives the start-up show command to the frame it finds
    // as main window.
    if (created && thread && !thread->m_pMainWnd) thread->m_pMainWnd = frame;
    InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}

// ---------------------------------------------------------------------------
// CDocManager

CDocManager::~CDocManager() {
    while (!m_templateList.IsEmpty()) delete static_cast<CDocTemplate*>(m_templateList.RemoveHead());
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate) {
    // The manager owns its templates and deletes them in its destructor, so a template must come
    // from new, and a second entry for the same one would be deleted twice.
    if (pTemplate && !m_templateList.Find(pTemplate)) m_templateList.AddTail(pTemplate);
}

int CDocManager::GetOpenDocumentCount() const {
    int count = 0;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
        CDocTemplate* tmpl = GetNextDocTemplate(pos);
        for (POSITION doc = tmpl->GetFirstDocPosition(); doc;) {
            tmpl->GetNextDoc(doc);
            ++count;
        }
    }
    return count;
}

void CDocManager::OnFileNew() {
    if (m_templateList.IsEmpty()) return;
    static_cast<CDocTemplate*>(m_templateList.GetHead())->OpenDocumentFile(nullptr);
}

void CDocManager::CloseAllDocuments(BOOL bEndSession) {
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;) GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

// ---------------------------------------------------------------------------
// The application's documents and shell command

void CCommandLineInfo::ParseParam(LPCTSTR lpszParam, BOOL bFlag, BOOL) {
    if (bFlag || !lpszParam) return;
    // Flags are skipped and a later name replaces an earlier one: after a.txt and b.txt, b.txt
    // remains.
    m_strFileName = lpszParam;
    m_nShellCommand = FileOpen;
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    if (!m_pDocManager) m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(pTemplate);
}

void CWinApp::OnFileNew() {
    if (m_pDocManager) m_pDocManager->OnFileNew();
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // A handler of ID_FILE_NEW on the application takes precedence.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr)) OnFileNew();
        // Success is measured by the main window, which OpenDocumentFile sets for a new document's
        // frame when there is none yet.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return FALSE;  // documents hold no files
    case CCommandLineInfo::FileNothing:
    default:
        return TRUE;
    }
}
