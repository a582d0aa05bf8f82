// Run-time classes of the framework.
#include "afxobj.h"

const CRuntimeClass CObject::classCObject = {"CObject", nullptr, nullptr};

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

// Walks the base class chain up to its null end. Classes are compared by address, so a class
// counts as derived from itself and a null argument gives FALSE.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == pBaseClass) return TRUE;
    return FALSE;
}

// The base version has no text: it clears the outputs and returns FALSE.
BOOL CException::GetErrorMessage(LPTSTR error, UINT maxError, UINT* helpContext) {
    if (helpContext) *helpContext = 0;
    if (error && maxError) *error = 0;
    return FALSE;
}
