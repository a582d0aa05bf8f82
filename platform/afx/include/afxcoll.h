// The framework's collection classes, as far as the module uses them.
// Positions of the lists are node pointers, stable while the node lives.
#pragma once

#include <vector>

#include "afxstr.h"

// Provides an indexed array built on std::vector, a doubly linked list, and short names for common
// element types. A list POSITION is the node's address in another type, with null meaning no
// element; it stays valid while other nodes come and go and ends when its own node is removed.
// Walking a list means passing a position to GetNext or GetPrev until it turns null. Pointers and
// references into an array are less durable, as growth can move its elements.
template <class TYPE>
class CArray {
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    BOOL IsEmpty() const { return m_items.empty(); }
    // A negative size counts as 0. Added elements are value-initialized, so numbers and pointers
    // start at zero.
    void SetSize(int size) { m_items.resize(size < 0 ? 0 : static_cast<size_t>(size)); }
    void RemoveAll() { m_items.clear(); }
    // An index outside the array throws std::out_of_range; a negative one does too, because it
    // becomes a huge size_t.
    TYPE GetAt(int i) const { return m_items.at(static_cast<size_t>(i)); }
    void SetAt(int i, const TYPE& v) { m_items.at(static_cast<size_t>(i)) = v; }
    TYPE& ElementAt(int i) { return m_items.at(static_cast<size_t>(i)); }
    TYPE& operator[](int i) { return m_items.at(static_cast<size_t>(i)); }
    const TYPE& operator[](int i) const { return m_items.at(static_cast<size_t>(i)); }
    int Add(const TYPE& v) {
        m_items.push_back(v);
        return GetSize() - 1;
    }
    // Grows the array when needed: index 5 in an array of 2 makes the size 6, with
    // value-initialized elements at 2 to 4. The index must not be negative.
    void SetAtGrow(int i, const TYPE& v) {
        if (i >= GetSize()) SetSize(i + 1);
        m_items[static_cast<size_t>(i)] = v;
    }
    void InsertAt(int i, const TYPE& v, int count = 1) {
        // Pads up to the position first: inserting one element at 4 into an array of 2 gives a
        // size of 5.
        if (i > GetSize()) SetSize(i);
        m_items.insert(m_items.begin() + i, static_cast<size_t>(count), v);
    }
    void RemoveAt(int i, int count = 1) {
        if (i < 0 || i >= GetSize() || count <= 0) return;
        // The count is cut to what is left: removing 10 from index 3 of 5 elements removes 2.
        if (count > GetSize() - i) count = GetSize() - i;
        m_items.erase(m_items.begin() + i, m_items.begin() + i + count);
    }
    TYPE* GetData() { return m_items.data(); }
    const TYPE* GetData() const { return m_items.data(); }

private:
    std::vector<TYPE> m_items;
};

class CStringArray : public CArray<CString> {};
class CPtrArray : public CArray<void*> {};
class CDWordArray : public CArray<DWORD> {};
class CUIntArray : public CArray<UINT> {};
class CByteArray : public CArray<BYTE> {};

template <class TYPE>
class CList {
    struct Node {
        Node* next;
        Node* prev;
        TYPE data;
    };

public:
    CList() = default;
    // The member initializers have already made this an empty list, so the assignment can start
    // with RemoveAll.
    CList(const CList& other) { *this = other; }
    CList& operator=(const CList& other) {
        // Without this test, assigning a list to itself would delete the nodes it is about to
        // copy.
        if (this != &other) {
            RemoveAll();
            for (Node* n = other.m_head; n; n = n->next) AddTail(n->data);
        }
        return *this;
    }
    ~CList() { RemoveAll(); }

    int GetCount() const { return m_count; }
    int GetSize() const { return m_count; }
    BOOL IsEmpty() const { return m_count == 0; }

    // Head and tail access needs a list that is not empty.
    TYPE& GetHead() { return m_head->data; }
    const TYPE& GetHead() const { return m_head->data; }
    TYPE& GetTail() { return m_tail->data; }
    const TYPE& GetTail() const { return m_tail->data; }

    POSITION GetHeadPosition() const { return ToPos(m_head); }
    POSITION GetTailPosition() const { return ToPos(m_tail); }

    // Steps the position on before returning the element, so the caller may remove that element
    // and continue. The position must not be null on entry and becomes null after the last
    // element.
    TYPE& GetNext(POSITION& pos) {
        Node* n = ToNode(pos);
        pos = ToPos(n->next);
        return n->data;
    }
    const TYPE& GetNext(POSITION& pos) const {
        Node* n = ToNode(pos);
        pos = ToPos(n->next);
        return n->data;
    }
    TYPE& GetPrev(POSITION& pos) {
        Node* n = ToNode(pos);
        pos = ToPos(n->prev);
        return n->data;
    }
    TYPE& GetAt(POSITION pos) { return ToNode(pos)->data; }
    const TYPE& GetAt(POSITION pos) const { return ToNode(pos)->data; }
    void SetAt(POSITION pos, const TYPE& v) { ToNode(pos)->data = v; }

    POSITION AddHead(const TYPE& v) { return InsertBefore(GetHeadPosition(), v); }
    POSITION AddTail(const TYPE& v) { return InsertAfter(GetTailPosition(), v); }

    POSITION InsertBefore(POSITION pos, const TYPE& v) {
        Node* at = ToNode(pos);
        // A null position means the head. In an empty list it stays null, and the new node becomes
        // both head and tail.
        if (!at) at = m_head;
        Node* n = new Node{at, at ? at->prev : nullptr, v};
        if (n->prev) n->prev->next = n; else m_head = n;
        if (at) at->prev = n; else m_tail = n;
        ++m_count;
        return ToPos(n);
    }
    POSITION InsertAfter(POSITION pos, const TYPE& v) {
        Node* at = ToNode(pos);
        // A null position means the tail, the mirror of InsertBefore.
        if (!at) at = m_tail;
        Node* n = new Node{at ? at->next : nullptr, at, v};
        if (n->next) n->next->prev = n; else m_tail = n;
        if (at) at->next = n; else m_head = n;
        ++m_count;
        return ToPos(n);
    }

    TYPE RemoveHead() {
        // The value is copied out because RemoveAt deletes its node; the list must not be empty.
        TYPE v = m_head->data;
        RemoveAt(ToPos(m_head));
        return v;
    }
    TYPE RemoveTail() {
        TYPE v = m_tail->data;
        RemoveAt(ToPos(m_tail));
        return v;
    }
    void RemoveAt(POSITION pos) {
        Node* n = ToNode(pos);
        if (!n) return;
        // A missing neighbour means the node was at an end, so the head or tail pointer moves
        // instead.
        if (n->prev) n->prev->next = n->next; else m_head = n->next;
        if (n->next) n->next->prev = n->prev; else m_tail = n->prev;
        delete n;
        --m_count;
    }
    void RemoveAll() {
        while (m_head) {
            // The successor is saved before the node holding it is deleted.
            Node* next = m_head->next;
            delete m_head;
            m_head = next;
        }
        m_tail = nullptr;
        m_count = 0;
    }

    POSITION Find(const TYPE& v, POSITION after = nullptr) const {
        // The search starts after the given position, so passing the last match finds the next
        // one.
        Node* n = after ? ToNode(after)->next : m_head;
        for (; n; n = n->next)
            if (n->data == v) return ToPos(n);
        return nullptr;
    }
    POSITION FindIndex(int index) const {
        // An index outside the list gives null; otherwise the nodes are walked from the head, so
        // the cost grows with the index.
        if (index < 0 || index >= m_count) return nullptr;
        Node* n = m_head;
        while (index-- > 0) n = n->next;
        return ToPos(n);
    }

private:
    static POSITION ToPos(Node* n) { return reinterpret_cast<POSITION>(n); }
    static Node* ToNode(POSITION p) { return reinterpret_cast<Node*>(p); }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    int m_count = 0;
};

class CStringList : public CList<CString> {};
class CPtrList : public CList<void*> {};
