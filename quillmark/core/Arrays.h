#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <initializer_list>

class QListWidget;

// A VB-style array of variant values with its own lower bound. A "list without items" has no
// bounds yet (reading them raises subscript out of range, 9); a value that holds no array at all
// is `NotArray`. Lists of 32-bit integers and of texts store an emptied entry as 0 or "".
class VbArray
{
public:
    enum class ElementType { Variant, Long, String };

    VbArray() = default;                                   // a list without items
    VbArray(int lbound, int ubound, ElementType type = ElementType::Variant);
    static VbArray NotArray();                             // a variant that holds no list
    static VbArray Matrix(int lbound1, int ubound1, int lbound2, int ubound2);
    static VbArray FromList(const QVariantList &values, int lbound = 0,
                            ElementType type = ElementType::Variant);

    bool IsArray() const { return m_isArray; }
    bool HasBounds() const { return m_isArray && m_dims > 0; }
    int Dims() const { return m_isArray ? m_dims : 0; }
    ElementType Type() const { return m_type; }

    int LBound(int dim = 1) const;                         // raises 9 without bounds
    int UBound(int dim = 1) const;

    QVariant &operator()(int i);                           // raises 9 outside the bounds
    const QVariant &operator()(int i) const;
    QVariant &operator()(int i, int j);
    const QVariant &operator()(int i, int j) const;

    // ReDim Preserve of a one-dimensional list; ReDim (without Preserve) with keep = false.
    void ReDim(int lbound, int ubound, bool preserve = true);
    void Erase();                                          // back to a list without items

    // The value an emptied entry holds in this list's element type.
    QVariant EmptyValue() const;
    // A value as the list's element type stores it (a long list converts, a text list takes text).
    QVariant Stored(const QVariant &v) const;

    QVariantList ToList() const { return m_items; }        // entries from the lower bound up

private:
    int index(int i) const;

    bool m_isArray = true;
    int m_dims = 0;
    int m_lbound1 = 0, m_ubound1 = -1, m_lbound2 = 0, m_ubound2 = -1;
    ElementType m_type = ElementType::Variant;
    QVariantList m_items;
};

// General routines over VB-style lists. Members without error handling pass the run-time errors
// (VbError 9 subscript out of range, 13 type mismatch) on to the caller; the ones that say so
// skip failing steps.
class Arrays
{
public:
    QVariant ArraySum(const VbArray &arr);
    int NumberOfDims(const VbArray &arr);
    QVariant ArraySum2(const VbArray &arr);
    VbArray InitArray(int first, int last);
    VbArray SubArray(const VbArray &arr, int first, int last, int newFirstIndex);
    // Defined with the windows (core/windows/Arrays_lists.cpp): only windows hand in a list box.
    VbArray SelectedListItems(const QListWidget *ctrl);
    void InsertArrayItem(VbArray &arr, int index, const QVariant &NewValue);
    void DeleteArrayItem(VbArray &arr, int index);
    void InsertArrayItemLong(VbArray &arr, int index, int NewValue);
    void DeleteArrayItemLong(VbArray &arr, int index);
    void DeleteConsecutiveItems(VbArray &arr, int startIndex, int Denominator);
    void ShellSortAny(VbArray &arr, int numEls, bool descending);
    bool IsItemAlreadyInArray(const QVariant &item, const VbArray &arr, int StopLook, int StartLook);
    void FindDuplicates(VbArray arr, VbArray &EachItemsNubmer);
    void FilterDuplicates(VbArray &arr, int &numEls);
    VbArray BuildArrayLong(std::initializer_list<QVariant> values);
    void TrashArraysLeftOvers(VbArray &Arr1, VbArray &arr2);
    void TrashNumericArrayLeftOvers(VbArray &Arr1);
    VbArray TrashNullArrayItems(const VbArray &arr);
    QVariant TrimArrayItems(VbArray &arr, int StartItem, int EndItem);
    VbArray ReverseArrayItems(const VbArray &arr);   // NotArray() where VB returns an empty value
    void AddArrays(VbArray &AddToArr, const VbArray &arr);
    void AddArraysRev(VbArray &AddToArr, const VbArray &arr);
};

// Variant rules the list routines compare and add by: numbers numerically, texts by character
// code, a number against a text that reads as a number numerically (else type mismatch), empty as
// 0 or "", and any comparison with null never true.
namespace VariantRules {
bool Equals(const QVariant &a, const QVariant &b);     // raises 13 on a mismatch
bool Greater(const QVariant &a, const QVariant &b);    // a > b
QVariant Add(const QVariant &a, const QVariant &b);
}
