#include "quillmark/rules/CheckConnection.h"

Connection *CheckConnection::get()
{
    if (m_open)
        return m_open->State() == adStateOpen ? m_open : nullptr;
    if (!m_tried) {
        m_tried = true;
        m_db = OpenProgramDb();
    }
    return m_db ? &*m_db : nullptr;
}
