#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QIcon>
#include <QString>

// The application's own line-drawn symbols, looked up by name ("plus", "envelope", ...) and
// drawn in any colour, so buttons follow the accent colour the user picked.
class SymbolImage {
    Q_DECLARE_TR_FUNCTIONS(SymbolImage)

public:
    // The symbol drawn in `color`; a null icon when no symbol has that name.
    static QIcon icon(const QString& name, const QColor& color);

    // What a screen reader says for a button showing the symbol; empty for an unknown name.
    static QString accessibleName(const QString& name);
};
