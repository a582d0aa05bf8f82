// The root of the framework's classes and of its exceptions. Portable: the
// window part and the file classes share it.
#pragma once

class CObject {
public:
    virtual ~CObject() = default;
};

// Thrown by pointer and freed by the catcher with Delete().
class CException : public CObject {
public:
    void Delete() { delete this; }
};
