/*
 * Finds the option buttons inside the content view's child named "emptyState" and orders them by
 * their position on screen, so a test can pick them left to right.
 */
#pragma once

#include "notes/ContentView.h"
#include "notes/OptionButton.h"

#include <QList>
#include <QPoint>

#include <algorithm>

// The option buttons of the main screen's empty state, left to right.
inline QList<OptionButton*> emptyStateButtons(const ContentView* contentView)
{
    const auto* emptyState = contentView->findChild<QWidget*>(QStringLiteral("emptyState"));
    // Without an empty state, such as when notes exist, the list is empty.
    if (!emptyState)
        return {};
    auto buttons = emptyState->findChildren<OptionButton*>();
    std::sort(buttons.begin(), buttons.end(), [](const OptionButton* a, const OptionButton* b) {
        // findChildren follows the object tree, not the layout, so the order comes from each
        // button's global x.
        return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    return buttons;
}
