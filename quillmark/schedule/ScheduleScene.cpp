#include "quillmark/schedule/ScheduleScene.h"

#include <QVarLengthArray>

#include <algorithm>

namespace {

// Finds the array of a name in `arrays`, kept by names in lower case. A name of ASCII letters (as
// the window's are) is lowered into a buffer on the stack rather than into a new string.
template <class Arrays>
auto findArray(Arrays &arrays, const QString &name)
{
    QVarLengthArray<char16_t, 64> lower(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        if (c >= 0x80)
            return arrays.find(name.toLower());
        lower[i] = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    }
    return arrays.find(QStringView(lower.constData(), lower.size()));
}

} // namespace

ScheduleSurface::Array *ScheduleSurface::array(const QString &name)
{
    auto it = findArray(m_arrays, name);
    return it == m_arrays.end() ? nullptr : &it->second;
}

const ScheduleSurface::Array *ScheduleSurface::array(const QString &name) const
{
    auto it = findArray(m_arrays, name);
    return it == m_arrays.end() ? nullptr : &it->second;
}

SceneElement &ScheduleSurface::design(SceneElement::Kind kind, const QString &name)
{
    Array &a = m_arrays[name.toLower()];
    auto it = a.find(0);
    if (it != a.end())
        return it->second;
    SceneElement e;
    e.kind = kind;
    e.name = name;
    e.index = 0;
    e.z = ++m_zCounter;
    return a.emplace(0, e).first->second;
}

SceneElement *ScheduleSurface::Load(const QString &name, int index)
{
    Array *a = array(name);
    if (!a || index < 0 || a->count(index) || !a->count(0))
        return nullptr;
    SceneElement e = a->at(0);
    e.index = index;
    e.Visible = false;
    e.z = ++m_zCounter;
    return &a->emplace(index, e).first->second;
}

bool ScheduleSurface::Unload(const QString &name, int index)
{
    Array *a = array(name);
    if (!a || index == 0)
        return false;
    return a->erase(index) > 0;
}

SceneElement *ScheduleSurface::element(const QString &name, int index)
{
    Array *a = array(name);
    if (!a)
        return nullptr;
    auto it = a->find(index);
    if (it == a->end())
        return nullptr;
    return &it->second;
}

const SceneElement *ScheduleSurface::element(const QString &name, int index) const
{
    const Array *a = array(name);
    if (!a)
        return nullptr;
    auto it = a->find(index);
    return it == a->end() ? nullptr : &it->second;
}

QList<int> ScheduleSurface::indexes(const QString &name) const
{
    QList<int> out;
    if (const Array *a = array(name))
        for (const auto &[i, e] : *a)
            out << i;
    return out;
}

int ScheduleSurface::Count(const QString &name) const
{
    const Array *a = array(name);
    return a ? int(a->size()) : 0;
}

int ScheduleSurface::UBound(const QString &name) const
{
    const Array *a = array(name);
    return a && !a->empty() ? a->rbegin()->first : -1;
}

void ScheduleSurface::Print(int x, int y, const QString &text, std::uint32_t color)
{
    m_printed.append({x, y, text, FontSize, color});
}

QList<const SceneElement *> ScheduleSurface::paintOrder() const
{
    QList<const SceneElement *> out;
    for (const auto &[name, a] : m_arrays)
        for (const auto &[i, e] : a)
            out << &e;
    std::sort(out.begin(), out.end(), [](const SceneElement *l, const SceneElement *r) { return l->z < r->z; });
    return out;
}

const SceneElement *ScheduleSurface::hitTest(int x, int y) const
{
    const SceneElement *best = nullptr;
    for (const auto &[name, a] : m_arrays)
        for (const auto &[i, e] : a) {
            if (!e.Visible || (e.kind != SceneElement::Kind::Label && e.kind != SceneElement::Kind::Image))
                continue;
            if (e.contains(x, y) && (!best || e.z > best->z))
                best = &e;
        }
    return best;
}
