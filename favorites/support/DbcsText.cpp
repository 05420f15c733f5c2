#include "support/DbcsText.h"

#include <atomic>
#include <cstring>

#include "mjplatform/crt.h"
#include "mjplatform/windows.h"

namespace {

// -1 until the system has been asked. Every writer stores the same answer.
std::atomic<int> g_dbcsState{-1};

// How the text of the ANSI code page divides into characters: bytes (1252), double-byte
// characters (DBCS support on) or UTF-8 sequences (65001, where DBCS support is off but a cut or a
// step must still never split a sequence). Asked once per process, like the DBCS state.
enum class Characters { NotAsked, Bytes, DoubleByte, Utf8 };
std::atomic<Characters> g_characters{Characters::NotAsked};

Characters CharacterKind() {
    Characters kind = g_characters.load(std::memory_order_relaxed);
    if (kind == Characters::NotAsked) {
        kind = DbcsEnabled()         ? Characters::DoubleByte
               : GetACP() == CP_UTF8 ? Characters::Utf8
                                     : Characters::Bytes;
        g_characters.store(kind, std::memory_order_relaxed);
    }
    return kind;
}

bool IsAscii(char ch) {
    return static_cast<unsigned char>(ch) < 0x80;
}

// Whether an ASCII byte is always a character of its own: in UTF-8 it never occurs inside a
// sequence, while in a double-byte code page it may be a trail byte.
bool AsciiIsAlwaysACharacter(char ch) {
    return IsAscii(ch) && CharacterKind() != Characters::DoubleByte;
}

// Whether the character at p (not at the NUL) is exactly one byte long.
bool IsOneByte(const char* p) {
    return DbcsNext(p) == p + 1;
}

}  // namespace

int DbcsEnabled() {
    int state = g_dbcsState.load(std::memory_order_relaxed);
    if (state == -1) {
        state = GetSystemMetrics(SM_DBCSENABLED) != 0 ? 1 : 0;
        g_dbcsState.store(state, std::memory_order_relaxed);
    }
    return state;
}

const char* DbcsNext(const char* p) {
    if (p == nullptr) {
        return nullptr;
    }
    if (CharacterKind() == Characters::Bytes) {
        return p + 1;
    }
    const char* next = CharNextA(p);
    return next == p ? p + 1 : next;
}

char* DbcsNext(char* p) {
    return const_cast<char*>(DbcsNext(static_cast<const char*>(p)));
}

const char* DbcsPrev(const char* start, const char* p) {
    if (p == nullptr) {
        return nullptr;
    }
    if (CharacterKind() == Characters::Bytes) {
        return p - 1;
    }
    const char* prev = CharPrevA(start, p);
    return prev == p ? p - 1 : prev;
}

char* DbcsPrev(char* start, char* p) {
    return const_cast<char*>(
        DbcsPrev(static_cast<const char*>(start), static_cast<const char*>(p)));
}

int DbcsFitLength(const char* text, int limit) {
    if (text == nullptr || limit < 1) {
        return 0;
    }
    const char* end = text;
    while (*end != '\0') {
        const char* next = DbcsNext(end);
        if (next - text > limit) {
            break;
        }
        end = next;
    }
    return static_cast<int>(end - text);
}

bool DbcsIsByteChar(const char* p, char ch) {
    if (p == nullptr) {
        return false;
    }
    if (CharacterKind() == Characters::Bytes || AsciiIsAlwaysACharacter(ch)) {
        return *p == ch;
    }
    return IsOneByte(p) && *p == ch;
}

const char* DbcsFindChar(const char* text, char ch) {
    if (CharacterKind() == Characters::Bytes || AsciiIsAlwaysACharacter(ch)) {
        return text == nullptr ? nullptr : std::strchr(text, ch);
    }
    if (text == nullptr) {
        return nullptr;
    }
    for (const char* p = text; *p != '\0'; p = DbcsNext(p)) {
        if (*p == ch && IsOneByte(p)) {
            return p;
        }
    }
    return nullptr;
}

char* DbcsFindChar(char* text, char ch) {
    return const_cast<char*>(DbcsFindChar(static_cast<const char*>(text), ch));
}

const char* DbcsFindLastChar(const char* text, char ch) {
    if (CharacterKind() == Characters::Bytes || AsciiIsAlwaysACharacter(ch)) {
        return text == nullptr ? nullptr : std::strrchr(text, ch);
    }
    if (text == nullptr) {
        return nullptr;
    }
    const char* last = nullptr;
    for (const char* p = text; *p != '\0'; p = DbcsNext(p)) {
        if (*p == ch && IsOneByte(p)) {
            last = p;
        }
    }
    return last;
}

char* DbcsFindLastChar(char* text, char ch) {
    return const_cast<char*>(DbcsFindLastChar(static_cast<const char*>(text), ch));
}

const char* DbcsFindText(const char* text, const char* pattern) {
    if (text == nullptr || pattern == nullptr) {
        return nullptr;
    }
    if (CharacterKind() == Characters::Bytes) {
        return std::strstr(text, pattern);
    }
    const size_t n = std::strlen(pattern);
    for (const char* s = text; *s != '\0'; s = DbcsNext(s)) {
        if (std::strncmp(s, pattern, n) != 0) {
            continue;
        }
        const char* end = s;
        while (end < s + n) {
            end = DbcsNext(end);
        }
        if (end == s + n) {
            return s;
        }
    }
    return nullptr;
}

char* DbcsFindText(char* text, const char* pattern) {
    return const_cast<char*>(DbcsFindText(static_cast<const char*>(text), pattern));
}

int DbcsIsLeadByte(unsigned int b) {
    if (!DbcsEnabled()) {
        return 0;
    }
    return _ismbblead(b & 0xFF) != 0 ? 1 : 0;
}

int DbcsIsCodePageSpace(unsigned int c) {
    return _ismbcspace(c & 0xFF);
}
