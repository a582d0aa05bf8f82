// The configuration window's document: it holds nothing.
#pragma once

#include "afxext.h"

class CZRX4410Doc : public CDocument {
    DECLARE_DYNCREATE(CZRX4410Doc)
public:
    CZRX4410Doc() = default;

    BOOL OnNewDocument() override;

    DECLARE_MESSAGE_MAP()
};
