// Dialog-data validators for address, MAC, number and character-set texts,
// over the predicates of TextPredicates.h. The DDV_ functions act only
// while the exchange saves, show a string-table message (ids in
// resource.h) and fail the exchange.
#pragma once

#include "TextPredicates.h"
#include "afxwin.h"

// Checks an address, its mask and a gateway (empty: none) together; shows
// what is wrong in a message box and returns false.
bool CheckIpMaskGateway(const CString& ip, const CString& mask, const CString& gateway);

// ---------------------------------------------------------------------------
// Dialog data exchange and validation

void DDX_WindowText(CDataExchange* pDX, int id, CString& value);

void DDV_TextLength(CDataExchange* pDX, const CString& value, int minLength, int maxLength, UINT messageId);
void DDV_NotBlank(CDataExchange* pDX, const CString& value, UINT messageId);
void DDV_HexPassPhrase(CDataExchange* pDX, const CString& value);
void DDV_Fail(CDataExchange* pDX, UINT messageId);
void DDV_NoEdgeBlank(CDataExchange* pDX, const CString& value, UINT messageId);
void DDV_EmailAddress(CDataExchange* pDX, const CString& value, UINT messageId);
void DDV_MailChars(CDataExchange* pDX, const CString& value, UINT messageId);
void DDV_KeyChars(CDataExchange* pDX, const CString& value, UINT messageId);
void DDV_Ascii(CDataExchange* pDX, const CString& value, UINT messageId);
// While loading, limits the last edit control of the exchange to length.
void DDV_ExactLength(CDataExchange* pDX, const CString& value, UINT messageId, int length, const CString& what);
void DDV_SameText(CDataExchange* pDX, const CString& a, const CString& b, UINT messageId);
void DDV_HostIp(CDataExchange* pDX, const CString& value, UINT messageId);
void DDV_NonZeroHostIp(CDataExchange* pDX, const CString& value, UINT messageId);
void DDV_Netmask(CDataExchange* pDX, const CString& value, UINT messageId);
void DDV_Check(CDataExchange* pDX, bool ok, UINT messageId);
