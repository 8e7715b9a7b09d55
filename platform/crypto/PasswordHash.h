#pragma once

#include <QString>

// Salted password hashes (libsodium's crypto_pwhash_str, Argon2id): the stored text carries its
// own salt and cost, so a hash made with any cost verifies the same way. Passwords and secret
// answers are stored only in this form and compared only through VerifyPassword.

// The hash of `password` (UTF-8) as a printable text; "" when hashing failed (out of memory).
QString HashPassword(const QString &password);

// Whether `password` is the one `hash` was made from. A text that is not a hash never matches.
bool VerifyPassword(const QString &hash, const QString &password);

// Whether a stored text is a hash made by HashPassword.
bool IsPasswordHash(const QString &text);

// The cost of new hashes: the interactive limits, or the smallest limits for tests. The
// environment variable QUILLMARK_FAST_PASSWORD_HASH=1 selects the fast cost at start.
enum class PasswordHashCost { Interactive, FastForTests };
void SetPasswordHashCost(PasswordHashCost cost);
PasswordHashCost CurrentPasswordHashCost();
