#pragma once

#include "quillmark/core/LikePattern.h"

#include <QList>
#include <QString>
#include <QVariantList>

// The search dialogs' queries: a WHERE clause built only from the filled-in filters, each value
// bound as a parameter; the conditions are joined with AND and no WHERE is written without one.
struct SearchQuery
{
    QString where; // " WHERE ..." or ""
    QVariantList params;
};


struct CustomerFilter
{
    QString title; // "" for any
    QString sex;
    QString surname;
    QString firstName;
    bool activeOnly = false;
};
SearchQuery CustomerWhere(const CustomerFilter &filter);
// The customer search's whole statement, ordered by surname or by first name.
SearchQuery CustomerSearch(const CustomerFilter &filter, bool sortBySurname);

struct ResourceFilter
{
    QString title;
    QString sex; // "F" for women, any other non-empty text for men
    QString surname;
    QString firstName;
    bool activeOnly = true;
};
SearchQuery ResourceWhere(const ResourceFilter &filter);
SearchQuery ResourceSearch(const ResourceFilter &filter);

// The user search: ID, Username, Permission and Question; never the password or the answer.
SearchQuery UserSearch(const QString &userName);
