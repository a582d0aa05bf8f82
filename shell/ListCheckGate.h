// The check boxes of a list whose function the page can switch off: while the
// page shows the function off, the operator cannot change a row's check box;
// the page's own filling of the list always passes.
#pragma once

#include "afxcmn.h"

class CListCheckGate {
public:
    // Marks the page filling the list for the scope's lifetime.
    class Filling {
    public:
        explicit Filling(CListCheckGate& gate) : m_gate(gate), m_bWas(gate.m_bFilling) { gate.m_bFilling = TRUE; }
        ~Filling() { m_gate.m_bFilling = m_bWas; }
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;

    private:
        CListCheckGate& m_gate;
        BOOL m_bWas;
    };

    // Whether an LVN_ITEMCHANGING change is refused: a change of a row's
    // check box while the function is off and the page is not filling.
    BOOL Refuses(const NMLISTVIEW* change, BOOL functionOff) const;
    BOOL IsFilling() const { return m_bFilling; }

private:
    BOOL m_bFilling = FALSE;
};
