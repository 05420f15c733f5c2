/*
 * Carries an event's type, code, source and four parameters, where an index outside 0 to 3 reads
 * as 0 and is ignored on write.
 */
#include "mjgui/Event.h"

CMJEvent::CMJEvent(DWORD type, DWORD code, CMJRouter* source, LPARAM param1, LPARAM param2,
                   LPARAM param3, LPARAM param4)
    : m_type(type), m_code(code), m_source(source), m_params{param1, param2, param3, param4} {}

LPARAM CMJEvent::GetParam(int index) const {
    return index >= 0 && index < 4 ? m_params[index] : 0;
}

void CMJEvent::SetParam(int index, LPARAM value) {
    if (index >= 0 && index < 4) {
        m_params[index] = value;
    }
}
