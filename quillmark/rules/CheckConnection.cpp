#include "quillmark/rules/CheckConnection.h"

#include "quillmark/core/ModVariables.h"
#include "quillmark/core/clsADOfuncts.h"

Connection *CheckConnection::get()
{
    if (m_open)
        return m_open->State() == adStateOpen ? m_open : nullptr;
    if (!m_tried) {
        m_tried = true;
        clsADOfuncts().ConnectDB(gstrConnString, m_cn);
    }
    return m_cn.State() == adStateOpen ? &m_cn : nullptr;
}
