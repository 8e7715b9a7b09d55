#include "quillmark/core/Customers.h"

std::optional<Contact> Customers::ContactOf(Connection &cn, const QVariant &id)
{
    return Contact::Read(cn, "tblCustomers", id);
}
