#pragma once
// The named parameters of a statement text. Internal to the data layer.

#include <QString>
#include <QStringList>

// The names of the ":name" parameters of a statement text, each once (names
// match ignoring case), in the order of their first appearance. A ":" inside
// quotes, brackets or a comment starts no parameter.
QStringList ParameterNames(const QString& sql);
