/*
 * Rewrites a DIALOGEX resource into a WORD buffer that the dialog functions can take. WordReader
 * walks the source with bounds checks and WordWriter appends the copy. Parse copies the header and
 * each item across, swaps in the framework's class name, clears WS_VISIBLE and moves items whose
 * class is a braced class id into the control list. Kept items are counted as they are written,
 * and the count word is patched at the end, so the buffer is complete only after Parse returns
 * true.
 */
#include "framework/DialogTemplate.h"
#include <cstring>
#include <objbase.h>
#include <string>

namespace {

// Reads the WORD stream of a template, refusing to run past its end.
class WordReader {
public:
    WordReader(const BYTE* data, size_t size) : m_data(data), m_size(size) {}
    bool Ok() const { return m_ok; }
    size_t Offset() const { return m_pos; }
    WORD Word() {
        WORD w = 0;
        Bytes(&w, sizeof(w));
        return w;
    }
    DWORD Dword() {
        DWORD d = 0;
        Bytes(&d, sizeof(d));
        return d;
    }
    void Bytes(void* out, size_t n) {
        // Once any read fails, every later read fails too and leaves outputs at their zero
        // defaults, so a caller can read a whole record and then test Ok() once.
        if (!m_ok || m_pos + n > m_size) {
            m_ok = false;
            return;
        }
        std::memcpy(out, m_data + m_pos, n);
        m_pos += n;
    }
    void Skip(size_t n) {
        if (m_pos + n > m_size)
            m_ok = false;
        else
            m_pos += n;
    }
    // Pads to the next multiple of four from the template's start: at offset 6 it skips 2, and at
    // offset 8 it skips 0.
    void AlignDword() { Skip((4 - (m_pos & 3)) & 3); }
    // A name or ordinal field; ordinals come back as "#n".
    std::wstring SzOrOrd() {
        WORD first = Word();
        // 0xFFFF marks an ordinal, and the next word is its number, so 0xFFFF followed by 7 reads
        // as "#7".
        if (first == 0xFFFF)
            return L"#" + std::to_wstring(Word());
        std::wstring s;
        // Otherwise characters run up to a zero word; a failed read also ends the loop.
        for (WORD w = first; m_ok && w != 0; w = Word())
            s.push_back(static_cast<wchar_t>(w));
        return s;
    }

private:
    const BYTE* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_ok = true;
};

class WordWriter {
public:
    explicit WordWriter(std::vector<WORD>& out) : m_out(out) {}
    void Word(WORD w) { m_out.push_back(w); }
    void Dword(DWORD d) {
        Word(LOWORD(d));
        Word(HIWORD(d));
    }
    void Short(short s) { Word(static_cast<WORD>(s)); }
    void SzOrOrd(const std::wstring& s) {
        // A "#n" name is written back as an ordinal, mirroring the reader.
        if (!s.empty() && s[0] == L'#') {
            Word(0xFFFF);
            Word(static_cast<WORD>(std::stoi(s.substr(1))));
            return;
        }
        for (wchar_t c : s)
            Word(static_cast<WORD>(c));
        Word(0);
    }
    void AlignDword() {
        // The buffer counts WORDs, so an even count puts the next item at a multiple of four bytes
        // from the start, where extended items must begin.
        if (m_out.size() & 1)
            Word(0);
    }
    size_t Size() const { return m_out.size(); }

private:
    std::vector<WORD>& m_out;
};

bool ParseClassId(const std::wstring& name, CLSID* clsid) {
    // A class id is a 36-character GUID plus two braces; anything else, such as "Button" or an
    // ordinal "#n", stays an ordinary control.
    if (name.size() != 38 || name.front() != L'{' || name.back() != L'}')
        return false;
    return SUCCEEDED(::CLSIDFromString(name.c_str(), clsid));
}

} // namespace

const wchar_t* DialogTemplate::ClassName() {
    return L"QuillmoorDialog";
}

bool DialogTemplate::Load(HINSTANCE module, UINT id) {
    HRSRC res = ::FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(5) /*RT_DIALOG*/);
    if (!res)
        return false;
    HGLOBAL loaded = ::LoadResource(module, res);
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    return data && Parse(data, ::SizeofResource(module, res));
}

// Only extended templates (DIALOGEX) are read: the launcher's resource script uses no other.
bool DialogTemplate::Parse(const void* data, size_t size) {
    m_buffer.clear();
    m_controls.clear();
    WordReader in(static_cast<const BYTE*>(data), size);
    WordWriter out(m_buffer);

    // Only version 1 with signature 0xFFFF, the extended layout, is accepted, and any other header
    // is rejected.
    const WORD version = in.Word();
    const WORD signature = in.Word();
    if (!in.Ok() || version != 1 || signature != 0xFFFF)
        return false;
    const DWORD helpId = in.Dword();
    const DWORD exStyle = in.Dword();
    const DWORD style = in.Dword();
    const WORD count = in.Word();
    short rect[4];
    in.Bytes(rect, sizeof(rect));
    const std::wstring menu = in.SzOrOrd();
    in.SzOrOrd(); // the template's own class gives way to the framework's
    const std::wstring title = in.SzOrOrd();

    out.Word(1);
    out.Word(0xFFFF);
    out.Dword(helpId);
    m_visible = (style & WS_VISIBLE) != 0;
    out.Dword(exStyle);
    out.Dword(style & ~WS_VISIBLE);
    // This count is a placeholder: 5 source items of which 2 are class ids end up as 3, written at
    // word 8 after the three header DWORDs.
    const size_t countAt = out.Size();
    out.Word(0);
    for (short v : rect)
        out.Short(v);
    out.SzOrOrd(menu);
    out.SzOrOrd(ClassName());
    out.SzOrOrd(title);
    // DS_SHELLFONT includes the DS_SETFONT bit, and either one means a font block follows the
    // title.
    if (style & (DS_SETFONT | DS_SHELLFONT)) {
        out.Word(in.Word()); // point size
        out.Word(in.Word()); // weight
        out.Word(in.Word()); // italic, charset
        out.SzOrOrd(in.SzOrOrd());
    }

    // A dropped item writes nothing, so this counts only the copied items.
    WORD kept = 0;
    for (WORD i = 0; i < count && in.Ok(); ++i) {
        // Each source item starts on a four-byte boundary after the previous item's
        // variable-length fields.
        in.AlignDword();
        const DWORD itemHelp = in.Dword();
        const DWORD itemExStyle = in.Dword();
        const DWORD itemStyle = in.Dword();
        short itemRect[4];
        in.Bytes(itemRect, sizeof(itemRect));
        const DWORD itemId = in.Dword();
        const std::wstring cls = in.SzOrOrd();
        const std::wstring text = in.SzOrOrd();
        const WORD extra = in.Word();
        std::vector<BYTE> extraBytes(extra);
        if (extra)
            in.Bytes(extraBytes.data(), extra);
        // A truncated item fails the whole parse instead of leaving a partial record.
        if (!in.Ok())
            return false;

        CLSID clsid;
        if (ParseClassId(cls, &clsid)) {
            // Width and height become right and bottom: x 10, y 20, cx 100, cy 50 give {10, 20,
            // 110, 70} in dialog units.
            m_controls.push_back(
                {clsid,
                 itemId,
                 itemStyle,
                 itemExStyle,
                 {itemRect[0], itemRect[1], itemRect[0] + itemRect[2], itemRect[1] + itemRect[3]}});
            continue;
        }
        out.AlignDword();
        out.Dword(itemHelp);
        out.Dword(itemExStyle);
        out.Dword(itemStyle);
        for (short v : itemRect)
            out.Short(v);
        out.Dword(itemId);
        out.SzOrOrd(cls);
        out.SzOrOrd(text);
        // The creation-data size stays in bytes while the data is packed two bytes to a word, low
        // byte first, so 3 bytes a, b, c become b<<8|a and then c.
        out.Word(extra);
        for (WORD b = 0; b < extra; b += 2)
            out.Word(
                static_cast<WORD>(extraBytes[b] | (b + 1 < extra ? extraBytes[b + 1] << 8 : 0)));
        ++kept;
    }
    if (!in.Ok())
        return false;
    // Patched last because the number of kept items is known only after every item has been read.
    m_buffer[countAt] = kept;
    return true;
}
