// The configuration window's document.
#include "ZRX4410Doc.h"

// Lets the framework create the document at run time from its class.
IMPLEMENT_DYNCREATE(CZRX4410Doc, CDocument)

BEGIN_MESSAGE_MAP(CZRX4410Doc, CDocument)
END_MESSAGE_MAP()

BOOL CZRX4410Doc::OnNewDocument() { return CDocument::OnNewDocument(); }
