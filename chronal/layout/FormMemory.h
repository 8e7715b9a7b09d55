#pragma once

#include <QString>
#include <QVariant>

class Registry;

// A wrapped window's layout memory: the values under its key of the current user's registry,
// each read and written on its own.
class FormMemory
{
public:
    FormMemory(Registry &registry, QString key);

    const QString &key() const { return m_key; }

    // The stored value; fallback when it is missing or cannot be read as fallback's kind (a
    // size stored as text that is no number).
    QVariant read(const char *name, const QVariant &fallback) const;
    // A write the registry refuses is not reported.
    void write(const char *name, const QVariant &value);

    // A remembered top (or left) of a window `size` twips high (or wide): kept while it lies
    // from 0 to 300 twips short of the screen's far edge, the centred place otherwise.
    static float onScreen(float stored, int screenExtent, float size);

private:
    Registry &m_registry;
    QString m_key;
};
