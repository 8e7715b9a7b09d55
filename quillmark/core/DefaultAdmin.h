#pragma once

#include <QString>

// The credentials of the administrator account that the template database ships (user 1). They
// are settings: the per-user settings "DefaultAdminUserName" and "DefaultAdminPassword" under
// Tovani (key "0") override the shipped values. The template stores only the password's hash.
class DefaultAdmin
{
public:
    // The values as configured (the shipped ones unless overridden).
    static QString UserName();
    static QString Password();
    // The shipped values, which the template database is made with.
    static QString ShippedUserName();
    static QString ShippedPassword();
};
