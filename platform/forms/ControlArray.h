#pragma once

#include "platform/forms/Form.h"

#include <QMap>
#include <QPointer>
#include <utility>

// A control array: elements by index, not necessarily consecutive; element i is named
// "name(i)". The window owns the controls (they are its children); the array only finds them.
template <class T>
class ControlArray
{
public:
    explicit ControlArray(QString name) : m_name(std::move(name)) {}

    const QString &name() const { return m_name; }

    // Adds control as element index (named accordingly), replacing nothing: an index in use
    // keeps its element and the call returns false.
    bool add(int index, T *control)
    {
        if (contains(index))
            return false;
        control->setObjectName(ControlArrayName(m_name, index));
        m_items.insert(index, control);
        return true;
    }
    // Deletes element index; false when there is none.
    bool remove(int index)
    {
        auto it = m_items.find(index);
        if (it == m_items.end())
            return false;
        QPointer<T> control = it.value();
        m_items.erase(it);
        delete control.data();
        return true;
    }
    bool contains(int index) const { return m_items.contains(index) && m_items.value(index); }
    // Element index, or null.
    T *operator()(int index) const { return m_items.value(index); }
    T *operator[](int index) const { return m_items.value(index); }
    // The indexes in use, ascending.
    QList<int> indexes() const
    {
        QList<int> out;
        for (auto it = m_items.begin(); it != m_items.end(); ++it)
            if (it.value())
                out.append(it.key());
        return out;
    }
    int Count() const { return indexes().size(); }
    int LBound() const { auto i = indexes(); return i.isEmpty() ? 0 : i.first(); }
    int UBound() const { auto i = indexes(); return i.isEmpty() ? -1 : i.last(); }

private:
    QString m_name;
    QMap<int, QPointer<T>> m_items;
};
