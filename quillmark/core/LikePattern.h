#pragma once

#include <QString>

// A typed prefix as the pattern of "LIKE ? ESCAPE '\'": "%", "_" and "\" match themselves, then "%".
QString LikePrefix(const QString &typed);
