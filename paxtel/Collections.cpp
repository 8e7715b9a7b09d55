// The Messages and Replies lists: records copied in on Add, positions counted from 1.
#include "paxtel/Paxtel.h"

namespace Paxtel {

namespace {

template <typename T>
void addCopy(std::vector<std::unique_ptr<T>> &items, const T &item) noexcept
{
    try {
        items.push_back(std::make_unique<T>(item));
    } catch (...) {
        // Out of memory: the entry is not added.
    }
}

template <typename T>
qint32 removeAt(std::vector<std::unique_ptr<T>> &items, qint32 index) noexcept
{
    if (index < 1 || index > qint32(items.size()))
        return cSubscriptOutOfRange;
    items.erase(items.begin() + (index - 1));
    return 0;
}

template <typename T>
void clearAll(std::vector<std::unique_ptr<T>> &items) noexcept
{
    while (!items.empty())
        items.pop_back();
}

template <typename T>
T *itemAt(const std::vector<std::unique_ptr<T>> &items, qint32 index) noexcept
{
    if (index < 1 || index > qint32(items.size()))
        return nullptr;
    return items[size_t(index - 1)].get();
}

template <typename T>
QList<T *> enumerate(const std::vector<std::unique_ptr<T>> &items) noexcept
{
    QList<T *> list;
    try {
        list.reserve(qsizetype(items.size()));
        for (const auto &item : items)
            list.append(item.get());
    } catch (...) {
        list.clear();
    }
    return list;
}

} // namespace

Messages::Messages() noexcept = default;
Messages::~Messages() = default;
void Messages::Add(const Message &Item) noexcept { addCopy(m_items, Item); }
qint32 Messages::Count() const noexcept { return qint32(m_items.size()); }
qint32 Messages::Remove(qint32 Index) noexcept { return removeAt(m_items, Index); }
void Messages::Clear() noexcept { clearAll(m_items); }
Message *Messages::Item(qint32 Index) const noexcept { return itemAt(m_items, Index); }
QList<Message *> Messages::NewEnum() const noexcept { return enumerate(m_items); }

Replies::Replies() noexcept = default;
Replies::~Replies() = default;
void Replies::Add(const Reply &Item) noexcept { addCopy(m_items, Item); }
qint32 Replies::Count() const noexcept { return qint32(m_items.size()); }
qint32 Replies::Remove(qint32 Index) noexcept { return removeAt(m_items, Index); }
void Replies::Clear() noexcept { clearAll(m_items); }
Reply *Replies::Item(qint32 Index) const noexcept { return itemAt(m_items, Index); }
QList<Reply *> Replies::NewEnum() const noexcept { return enumerate(m_items); }

} // namespace Paxtel
