// Text routines that step over whole characters of the ANSI code page. With double-byte character
// support on, a trail byte is never taken for an ASCII character such as a backslash. In UTF-8
// (65001) DBCS support is off, but the steps and searches still keep each valid sequence whole,
// so that no cut made with them splits a character; any other byte is a character of its own. In
// a single-byte code page they are the plain byte routines.
#pragma once

// Whether the system has double-byte character support; asked once per process.
int DbcsEnabled();

// The next and the previous character start. NULL p gives NULL; both always move by at least one
// byte, so DbcsPrev needs a p after start.
const char* DbcsNext(const char* p);
char* DbcsNext(char* p);
const char* DbcsPrev(const char* start, const char* p);
char* DbcsPrev(char* start, char* p);

// The length in bytes of the longest start of text that is at most limit bytes long and ends on a
// character boundary: where text must be cut to fit limit bytes without splitting a character.
// 0 for NULL text or a limit under 1.
int DbcsFitLength(const char* text, int limit);

// Whether the character at p is one byte long and equals ch; false for NULL p.
bool DbcsIsByteChar(const char* p, char ch);

// The first or last one-byte character equal to ch, or NULL.
const char* DbcsFindChar(const char* text, char ch);
char* DbcsFindChar(char* text, char ch);
const char* DbcsFindLastChar(const char* text, char ch);
char* DbcsFindLastChar(char* text, char ch);

// The first occurrence of pattern that begins and ends on character boundaries, or NULL.
const char* DbcsFindText(const char* text, const char* pattern);
char* DbcsFindText(char* text, const char* pattern);

// Whether b is a lead byte of the current double-byte code page (0 with DBCS support off, UTF-8
// included).
int DbcsIsLeadByte(unsigned int b);
// Whether the byte c, outside printable ASCII, is white space in the current code page.
int DbcsIsCodePageSpace(unsigned int c);
// Whether the byte b is white space (at least space, tab, CR, LF, VT and FF). Printable ASCII is
// never white space, in any code page; most text is made of it, and is answered without a call.
inline int DbcsIsSpace(unsigned int b) {
    const unsigned int c = b & 0xFF;
    return c > ' ' && c < 0x7F ? 0 : DbcsIsCodePageSpace(c);
}
