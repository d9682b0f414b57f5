#pragma once

#include <QStringList>

#include <functional>

class QWidget;

// Makes `target` accept files dropped on it: the handler gets their local paths in the order
// of the drop. Anything else dropped there (text, for instance) is refused, never inserted.
void acceptFileDrops(QWidget *target, std::function<void(const QStringList &)> handler);
