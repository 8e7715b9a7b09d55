#include "quillmark/core/Arrays.h"

#include "platform/vb/VbError.h"

#include <QCollator>
#include <QSet>

#include <cmath>

namespace {

[[noreturn]] void subscriptOutOfRange() { throw VbError(9); }
[[noreturn]] void typeMismatch() { throw VbError(13); }

bool isVbNull(const QVariant &v) { return v.isValid() && v.isNull() && v.typeId() != QMetaType::QString; }
bool isVbEmpty(const QVariant &v) { return !v.isValid(); }

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Bool: case QMetaType::Short:
    case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isText(const QVariant &v) { return v.typeId() == QMetaType::QString; }

// VB's Boolean is -1 for True when it takes part in arithmetic.
double numberOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;
    return v.toDouble();
}

// A text that reads as a number, as VB reads it when it compares a variant text with a number.
bool textAsNumber(const QString &s, double &out)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    out = t.toDouble(&ok);
    if (!ok) {
        QString noGroups = t;
        noGroups.remove(QLatin1Char(','));
        out = noGroups.toDouble(&ok);
    }
    return ok;
}

// -1, 0 or 1; throws type mismatch; `null` is set when either side is null.
int compare(const QVariant &a, const QVariant &b, bool &null)
{
    null = isVbNull(a) || isVbNull(b);
    if (null)
        return 0;
    QVariant x = a, y = b;
    if (isVbEmpty(x) && isVbEmpty(y))
        return 0;
    if (isVbEmpty(x))
        x = isText(y) ? QVariant(QString()) : QVariant(0);
    if (isVbEmpty(y))
        y = isText(x) ? QVariant(QString()) : QVariant(0);
    if (isText(x) && isText(y)) {
        const int c = QString::compare(x.toString(), y.toString(), Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    double dx = 0, dy = 0;
    if (isNumber(x))
        dx = numberOf(x);
    else if (!isText(x) || !textAsNumber(x.toString(), dx))
        typeMismatch();
    if (isNumber(y))
        dy = numberOf(y);
    else if (!isText(y) || !textAsNumber(y.toString(), dy))
        typeMismatch();
    return dx < dy ? -1 : (dx > dy ? 1 : 0);
}

bool equalsZero(const QVariant &v)
{
    return VariantRules::Equals(v, QVariant(0));
}

} // namespace

// --- VbArray -------------------------------------------------------------------------------------

VbArray::VbArray(int lbound, int ubound, ElementType type)
    : m_dims(1), m_lbound1(lbound), m_ubound1(ubound), m_type(type)
{
    if (ubound < lbound - 1)
        subscriptOutOfRange();
    m_items = QVariantList(ubound - lbound + 1, EmptyValue());
}

VbArray VbArray::NotArray()
{
    VbArray a;
    a.m_isArray = false;
    return a;
}

VbArray VbArray::Matrix(int lbound1, int ubound1, int lbound2, int ubound2)
{
    VbArray a;
    a.m_dims = 2;
    a.m_lbound1 = lbound1;
    a.m_ubound1 = ubound1;
    a.m_lbound2 = lbound2;
    a.m_ubound2 = ubound2;
    a.m_items = QVariantList((ubound1 - lbound1 + 1) * (ubound2 - lbound2 + 1));
    return a;
}

VbArray VbArray::FromList(const QVariantList &values, int lbound, ElementType type)
{
    VbArray a(lbound, lbound + int(values.size()) - 1, type);
    for (int i = 0; i < values.size(); ++i)
        a.m_items[i] = a.Stored(values[i]);
    return a;
}

int VbArray::LBound(int dim) const
{
    if (!HasBounds() || dim < 1 || dim > m_dims)
        subscriptOutOfRange();
    return dim == 1 ? m_lbound1 : m_lbound2;
}

int VbArray::UBound(int dim) const
{
    if (!HasBounds() || dim < 1 || dim > m_dims)
        subscriptOutOfRange();
    return dim == 1 ? m_ubound1 : m_ubound2;
}

int VbArray::index(int i) const
{
    if (!HasBounds() || m_dims != 1 || i < m_lbound1 || i > m_ubound1)
        subscriptOutOfRange();
    return i - m_lbound1;
}

QVariant &VbArray::operator()(int i) { return m_items[index(i)]; }
const QVariant &VbArray::operator()(int i) const { return m_items[index(i)]; }

QVariant &VbArray::operator()(int i, int j)
{
    return const_cast<QVariant &>(static_cast<const VbArray &>(*this)(i, j));
}

const QVariant &VbArray::operator()(int i, int j) const
{
    if (m_dims != 2 || i < m_lbound1 || i > m_ubound1 || j < m_lbound2 || j > m_ubound2)
        subscriptOutOfRange();
    return m_items[(i - m_lbound1) * (m_ubound2 - m_lbound2 + 1) + (j - m_lbound2)];
}

void VbArray::ReDim(int lbound, int ubound, bool preserve)
{
    if (!m_isArray || ubound < lbound || m_dims > 1)
        subscriptOutOfRange();
    if (preserve && HasBounds() && lbound != m_lbound1)
        subscriptOutOfRange();
    QVariantList items(ubound - lbound + 1, EmptyValue());
    if (preserve)
        for (int k = 0; k < items.size() && k < m_items.size(); ++k)
            items[k] = m_items[k];
    m_items = items;
    m_dims = 1;
    m_lbound1 = lbound;
    m_ubound1 = ubound;
}

void VbArray::Erase()
{
    m_items.clear();
    m_dims = 0;
    m_lbound1 = 0;
    m_ubound1 = -1;
}

QVariant VbArray::EmptyValue() const
{
    switch (m_type) {
    case ElementType::Long: return QVariant(0);
    case ElementType::String: return QVariant(QString(""));
    default: return QVariant();
    }
}

QVariant VbArray::Stored(const QVariant &v) const
{
    switch (m_type) {
    case ElementType::Long: {
        if (isVbEmpty(v))
            return QVariant(0);
        double d = 0;
        if (isNumber(v))
            d = numberOf(v);
        else if (!isText(v) || !textAsNumber(v.toString(), d))
            typeMismatch();
        if (d < -2147483648.0 || d > 2147483647.0)
            throw VbError(6);
        return QVariant(int(std::nearbyint(d)));
    }
    case ElementType::String:
        if (isVbNull(v))
            throw VbError(94);
        return QVariant(isVbEmpty(v) ? QString("") : v.toString());
    default:
        return v;
    }
}

// --- variant rules -------------------------------------------------------------------------------

bool VariantRules::Equals(const QVariant &a, const QVariant &b)
{
    bool null = false;
    const int c = compare(a, b, null);
    return !null && c == 0;
}

bool VariantRules::Greater(const QVariant &a, const QVariant &b)
{
    bool null = false;
    const int c = compare(a, b, null);
    return !null && c > 0;
}

QVariant VariantRules::Add(const QVariant &a, const QVariant &b)
{
    if (isVbNull(a) || isVbNull(b))
        return QVariant::fromValue(nullptr);
    if (isVbEmpty(a))
        return b;
    if (isVbEmpty(b))
        return a;
    if (isText(a) && isText(b))
        return a.toString() + b.toString();
    double x = 0, y = 0;
    if (isNumber(a))
        x = numberOf(a);
    else if (!textAsNumber(a.toString(), x))
        typeMismatch();
    if (isNumber(b))
        y = numberOf(b);
    else if (!textAsNumber(b.toString(), y))
        typeMismatch();
    const double sum = x + y;
    const bool whole = (a.typeId() != QMetaType::Double && b.typeId() != QMetaType::Double
                        && isNumber(a) && isNumber(b));
    if (whole && sum >= -9.2e18 && sum <= 9.2e18)
        return QVariant(qlonglong(sum));
    return QVariant(sum);
}

// --- Arrays --------------------------------------------------------------------------------------

QVariant Arrays::ArraySum(const VbArray &arr)
{
    QVariant sum;
    for (int i = arr.LBound(); i <= arr.UBound(); ++i)
        sum = VariantRules::Add(sum, arr(i));
    return sum;
}

int Arrays::NumberOfDims(const VbArray &arr)
{
    return arr.Dims();
}

QVariant Arrays::ArraySum2(const VbArray &arr)
{
    const int dims = NumberOfDims(arr);
    if (dims == 1)
        return ArraySum(arr);
    if (dims != 2)
        throw VbError(1001, QStringLiteral("Not an array or bi-dimensional matrix"));
    QVariant sum;
    for (int i = arr.LBound(1); i <= arr.UBound(1); ++i)
        for (int j = arr.LBound(2); j <= arr.UBound(2); ++j)
            sum = VariantRules::Add(sum, arr(i, j));
    return sum;
}

VbArray Arrays::InitArray(int first, int last)
{
    VbArray a(first, last, VbArray::ElementType::Long);
    for (int i = first; i <= last; ++i)
        a(i) = i;
    return a;
}

VbArray Arrays::SubArray(const VbArray &arr, int first, int last, int newFirstIndex)
{
    VbArray a(newFirstIndex, newFirstIndex + (last - first), VbArray::ElementType::Long);
    for (int i = first; i <= last; ++i)
        a(newFirstIndex + i - first) = a.Stored(arr(i));
    return a;
}

void Arrays::InsertArrayItem(VbArray &arr, int index, const QVariant &NewValue)
{
    const int ub = arr.UBound();
    arr.ReDim(0, ub + 1);
    for (int i = ub; i >= index; --i)
        arr(i + 1) = arr(i);
    arr(index) = arr.Stored(NewValue);
}

void Arrays::DeleteArrayItem(VbArray &arr, int index)
{
    const int ub = arr.UBound();
    for (int i = index; i < ub; ++i)
        arr(i) = arr(i + 1);
    arr(ub) = arr.EmptyValue();
    if (ub > 0)
        arr.ReDim(0, ub - 1);
}

void Arrays::InsertArrayItemLong(VbArray &arr, int index, int NewValue)
{
    const int ub = arr.UBound();
    if (index < ub)
        for (int i = ub; i > index; --i)
            arr(i) = arr(i - 1);
    arr(index) = arr.Stored(NewValue);
}

void Arrays::DeleteArrayItemLong(VbArray &arr, int index)
{
    const int ub = arr.UBound();
    if (index < ub)
        for (int i = index; i < ub; ++i)
            arr(i) = arr(i + 1);
    arr(ub) = arr.Stored(0);
}

void Arrays::DeleteConsecutiveItems(VbArray &arr, int startIndex, int Denominator)
{
    const int ub = arr.UBound();
    const int step = Denominator - 1;
    if (step > 0) {
        for (int i = startIndex; i <= ub; i += step)
            for (int k = i; k < ub; ++k)
                arr(k) = arr(k + 1);
    } else if (startIndex <= ub) {
        // A step of 0 would never end: remove the one entry at the start index.
        for (int k = startIndex; k < ub; ++k)
            arr(k) = arr(k + 1);
    }
    if (Denominator > ub)
        arr.Erase();
    else
        arr.ReDim(0, ub - Denominator);
}

void Arrays::ShellSortAny(VbArray &arr, int numEls, bool descending)
{
    if (!arr.IsArray() || numEls < 1)
        return;
    int h = 0;
    do {
        h = 3 * h + 1;
    } while (h <= numEls);
    do {
        h /= 3;
        for (int i = h + 1; i <= numEls; ++i) {
            const QVariant v = arr(i);
            int j = i;
            while (true) {
                const bool greater = VariantRules::Greater(arr(j - h), v);
                if (greater == descending)
                    break;
                arr(j) = arr(j - h);
                j -= h;
                if (j <= h)
                    break;
            }
            arr(j) = v;
        }
    } while (h != 1);
}

bool Arrays::IsItemAlreadyInArray(const QVariant &item, const VbArray &arr, int StopLook, int StartLook)
{
    for (int i = StartLook; i <= StopLook; ++i)
        if (VariantRules::Equals(arr(i), item))
            return true;
    return false;
}

void Arrays::FindDuplicates(VbArray arr, VbArray &EachItemsNubmer)
{
    EachItemsNubmer = VbArray(0, 0);
    int k = 0;
    int ub = -1;
    try {
        ub = arr.UBound();
    } catch (const VbError &) {
        return;
    }
    for (int i = 0; i <= ub; ++i) {
        try {
            if (i > 0 && IsItemAlreadyInArray(arr(i), arr, i - 1, 0))
                continue;
        } catch (const VbError &) {
            continue;
        }
        ++k;
        for (int j = EachItemsNubmer.UBound(); j <= ub; ++j) {
            try {
                if (VariantRules::Equals(arr(j), arr(i))) {
                    if (EachItemsNubmer.UBound() < k - 1)
                        EachItemsNubmer.ReDim(0, k - 1);
                    EachItemsNubmer(k - 1) = VariantRules::Add(EachItemsNubmer(k - 1), 1);
                }
            } catch (const VbError &) {
            }
        }
    }
}

void Arrays::FilterDuplicates(VbArray &arr, int &numEls)
{
    int lb = 0;
    try {
        lb = arr.LBound();
    } catch (const VbError &) {
        return;
    }
    int i = lb - 1;
    QSet<QString> keys;
    for (int k = lb; k <= numEls; ++k) {
        try {
            const QVariant v = arr(k);
            if (isVbNull(v))
                continue;
            const QString key = v.toString().toCaseFolded();
            if (keys.contains(key))
                continue;
            keys.insert(key);
            ++i;
            if (k != i)
                arr(i) = v;
        } catch (const VbError &) {
        }
    }
    for (int k = i + 1; k <= numEls; ++k) {
        try {
            arr(k) = arr.Type() == VbArray::ElementType::String ? QVariant(QStringLiteral("0"))
                                                                 : QVariant(0);
        } catch (const VbError &) {
        }
    }
    numEls = i;
}

VbArray Arrays::BuildArrayLong(std::initializer_list<QVariant> values)
{
    if (values.size() == 0)
        throw VbError(5);
    return VbArray::FromList(QVariantList(values), 0, VbArray::ElementType::Long);
}

void Arrays::TrashArraysLeftOvers(VbArray &Arr1, VbArray &arr2)
{
    try {
        int i = Arr1.UBound();
        int counted = 0;
        while (i >= Arr1.LBound()) {
            const QVariant sum = VariantRules::Add(Arr1(i), arr2(i));
            if (!(isVbEmpty(sum) || isVbNull(sum) || equalsZero(sum)))
                break;
            ++counted;
            --i;
        }
        if (counted > 0) {
            Arr1.ReDim(0, i);
            arr2.ReDim(0, i);
        }
    } catch (const VbError &) {
    }
}

void Arrays::TrashNumericArrayLeftOvers(VbArray &Arr1)
{
    int i = 0;
    int counted = 0;
    try {
        i = Arr1.UBound();
        while (i >= Arr1.LBound()) {
            const QVariant &v = Arr1(i);
            bool zero = isVbEmpty(v) || isVbNull(v);
            if (!zero) {
                try {
                    zero = equalsZero(v);
                } catch (const VbError &) {
                    break;
                }
            }
            if (!zero)
                break;
            ++counted;
            --i;
        }
    } catch (const VbError &) {
        return;
    }
    if (counted > 0) {
        try {
            Arr1.ReDim(0, i);
        } catch (const VbError &) {
            // every entry was 0: the list stays as it was
        }
    }
}

VbArray Arrays::TrashNullArrayItems(const VbArray &arr)
{
    VbArray copy = arr;
    int i = 0;
    while (copy.HasBounds() && i <= copy.UBound()) {
        const QVariant v = copy(i);
        if (isVbNull(v)) { // null = 0 is never true: the entry stays
            ++i;
            continue;
        }
        // As VB evaluates "v = 0 Or Len(v) = 0": the comparison comes first and raises type
        // mismatch for a text that does not read as a number, an empty text included.
        const bool remove = equalsZero(v) || v.toString().isEmpty();
        if (!remove) {
            ++i;
            continue;
        }
        const bool lastEntry = copy.UBound() == 0;
        DeleteArrayItem(copy, i);
        if (lastEntry) // the one emptied entry left would be removed again and again
            break;
    }
    return copy;
}

QVariant Arrays::TrimArrayItems(VbArray &arr, int StartItem, int EndItem)
{
    if (StartItem < EndItem) {
        VbArray kept(0, EndItem - StartItem, arr.Type());
        for (int i = StartItem; i <= EndItem; ++i)
            kept(i - StartItem) = arr(i);
        arr = kept;
    }
    return QVariant();
}

VbArray Arrays::ReverseArrayItems(const VbArray &arr)
{
    const int u = arr.UBound();
    if (u <= 0)
        return VbArray::NotArray();
    VbArray out(0, u - 1, arr.Type());
    for (int k = 0; k < u; ++k)
        out(k) = arr(u - k);
    return out;
}

void Arrays::AddArrays(VbArray &AddToArr, const VbArray &arr)
{
    const int a = AddToArr.UBound();
    const int b = arr.UBound();
    AddToArr.ReDim(0, a + b + 1);
    for (int k = 0; k <= b; ++k)
        AddToArr(a + 1 + k) = AddToArr.Stored(arr(k));
}

void Arrays::AddArraysRev(VbArray &AddToArr, const VbArray &arr)
{
    const int a = AddToArr.UBound();
    const int b = arr.UBound();
    AddToArr.ReDim(0, a + b + 1);
    for (int k = 0; k <= b; ++k)
        AddToArr(a + 1 + k) = AddToArr.Stored(arr(b - k));
}
