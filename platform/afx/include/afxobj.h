// The root of the framework's classes and of its exceptions. Portable: the
// window part and the file classes share it.
#pragma once

#include "afxtypes.h"

struct CRuntimeClass;

class CObject {
public:
    virtual ~CObject() = default;
    virtual CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    static const CRuntimeClass classCObject;
};

// Run-time class information without C++ RTTI: the class name, the factory of
// a class declared with DECLARE_DYNCREATE (null otherwise) and the base class.
struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;

    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

#define RUNTIME_CLASS(class_name) (const_cast<CRuntimeClass*>(&class_name::class##class_name))

#define DECLARE_DYNAMIC(class_name)                       \
public:                                                   \
    static const CRuntimeClass class##class_name;         \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                                      \
    const CRuntimeClass class_name::class##class_name = {#class_name, nullptr, RUNTIME_CLASS(base_class_name)}; \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                  \
    CObject* class_name::CreateObject() { return new class_name; }                          \
    const CRuntimeClass class_name::class##class_name = {#class_name, &class_name::CreateObject, \
                                                         RUNTIME_CLASS(base_class_name)};   \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

// Thrown by pointer and freed by the catcher with Delete().
class CException : public CObject {
public:
    void Delete() { delete this; }
    // Copies the error's text (terminated, at most maxError - 1 characters);
    // FALSE when there is none.
    virtual BOOL GetErrorMessage(LPTSTR error, UINT maxError, UINT* helpContext = nullptr);
    // Shows the error's text in a message box through AfxMessageBox (the
    // window part of the framework); type 0 is MB_OK. Without a text: the
    // string messageId, or a text of the framework's own.
    int ReportError(UINT type = 0, UINT messageId = 0);
};
