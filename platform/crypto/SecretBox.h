#pragma once

#include <QString>

// Secrets the program must hand to a peer as they are (the SMS gateway account password, a proxy
// password) kept at rest encrypted for the current user: libsodium's secret box (XSalsa20 with a
// Poly1305 tag) under a key of the user's own, kept in a file that only the user may read or
// write (mode 0600) and made on first use. The stored form is one printable line.

// Where the key lives: $QUILLMARK_SECRET_KEY, else $XDG_CONFIG_HOME/quillmark/secret.key, else
// ~/.config/quillmark/secret.key (looked up on every call).
QString SecretKeyPath();

// The stored form of `clear`: "qmsb1:" and the base64 of a fresh nonce and the box. An empty
// text stays empty (there is nothing to keep secret). "" as well when no key can be had; the
// clear text is never returned in its place.
QString ProtectSecret(const QString &clear);

struct OpenedSecret
{
    enum Form { Clear, Protected, Unreadable };
    Form form = Clear;
    QString text; // the clear secret; "" when Unreadable
};

// Reads a stored value: the protected form gives its secret; any other text (one written in clear
// by an earlier version) is taken as the secret itself; a protected form that this user's key
// does not open (another user's, or the key file was lost) gives Unreadable and an empty text.
OpenedSecret OpenSecret(const QString &stored);
