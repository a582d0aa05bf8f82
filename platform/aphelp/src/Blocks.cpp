/*
 * Moves values between the text tree of a device's state and fixed-layout records in memory.
 * QueryRecordList finds the repeated elements of a setting, wraps each record of the caller in a
 * BlockWriter and passes the children's texts through PutTreeValue, which picks text or number by
 * the field's width; TreeFieldValue goes the other way. The writer checks offsets against the size
 * it was given and drops a value that does not fit, without telling the caller. Small helpers wrap
 * a block or an error code as the completion of a request.
 */
#include "Blocks.h"

#include <cstdlib>

namespace aphelp {

void BlockWriter::Int(size_t offset, int32_t value) const {
    if (offset + sizeof value <= m_size) std::memcpy(m_base + offset, &value, sizeof value);
}

void BlockWriter::Text(size_t offset, size_t width, const std::string& text) const {
    // A zero width has to leave first, as width - 1 would wrap to a huge number. A width of 20
    // takes at most 19 characters and the NUL.
    if (width == 0 || offset + width > m_size) return;
    size_t n = text.size() < width - 1 ? text.size() : width - 1;
    std::memcpy(m_base + offset, text.data(), n);
    m_base[offset + n] = 0;
}

void BlockWriter::Pointer(size_t offset, const void* pointer) const {
    if (offset + sizeof pointer <= m_size) std::memcpy(m_base + offset, &pointer, sizeof pointer);
}

void BlockWriter::Byte(size_t offset, uint8_t value) const {
    if (offset < m_size) m_base[offset] = static_cast<char>(value);
}

void PutTreeValue(const BlockWriter& out, const TreeField& field, const std::string& text) {
    if (field.width) {
        out.Text(field.offset, field.width, text);
        return;
    }
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The whole text has to be a number: "12" gives 12, while "12a" and an empty text give 0.
    out.Int(field.offset, !text.empty() && end && *end == 0 ? static_cast<int32_t>(value) : 0);
}

std::string TreeFieldValue(const void* record, const TreeField& field) {
    const char* at = static_cast<const char*>(record) + field.offset;
    if (field.width == 0) {
        int32_t number = 0;
        std::memcpy(&number, at, sizeof number);
        return std::to_string(number);
    }
    size_t length = 0;
    while (length < field.width && at[length]) ++length;
    return std::string(at, length);
}

void QueryRecordList(const TiXmlDocument& fetched, const RecordList& list, void* query, size_t countOffset,
                     size_t pointerOffset) {
    char* base = static_cast<char*>(query);
    int32_t count = 0;
    char* records = nullptr;
    std::memcpy(&count, base + countOffset, sizeof count);
    std::memcpy(&records, base + pointerOffset, sizeof records);
    const std::vector<TiXmlElement*> elements = SettingElements(fetched, list.setting);
    int32_t filled = static_cast<int32_t>(elements.size());
    if (records) {
        // With five elements, a count of 3 fills three records, a count of 8 fills five and a
        // negative count none. Without a records pointer this is skipped and the answer is 5.
        if (count < filled) filled = count < 0 ? 0 : count;
        for (int32_t i = 0; i < filled; ++i) {
            BlockWriter out(records + i * list.recordSize, list.recordSize);
            const char* index = elements[i]->Attribute("index");
            out.Int(0, index ? std::atoi(index) : 0);
            for (size_t f = 0; f < list.fieldCount; ++f)
                PutTreeValue(out, list.fields[f], ElementText(elements[i]->FirstChildElement(list.fields[f].name)));
        }
    }
    std::memcpy(base + countOffset, &filled, sizeof filled);
}

int QueryTwoRecordLists(const TiXmlDocument& fetched, const RecordList& first, const RecordList& second, void* query) {
    // Both counts come first, so the first pointer is at offset 8.
    const size_t firstPointer = 2 * sizeof(int32_t);
    QueryRecordList(fetched, first, query, 0, firstPointer);
    QueryRecordList(fetched, second, query, sizeof(int32_t), firstPointer + sizeof(void*));
    return AP_OK;
}

Block NewBlock(size_t size) { return std::make_shared<std::vector<char>>(size, '\0'); }

Completion BlockCompletion(const Block& block) {
    Completion c;
    c.data = reinterpret_cast<DWORD>(block->data());
    // Sharing the block keeps the memory behind data alive as long as the completion.
    c.block = block;
    return c;
}

Completion Failure(int code) {
    Completion c;
    c.code = code;
    return c;
}

// Only a reading of 1 means one band; any other reading counts as two.
int BandCount(const TiXmlDocument& doc) { return ReadSettingInt(doc, "sys.bands", 0, 0, 2) == 1 ? 1 : 2; }

}  // namespace aphelp
