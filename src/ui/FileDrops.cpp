/*
 * Lets a widget take file drops through an event filter the widget owns: drag events carrying URLs
 * are accepted before the widget sees them, and a drop hands the local paths to the caller's
 * handler. Events without URLs pass through to the widget untouched.
 */
#include "FileDrops.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

class FileDropFilter : public QObject
{
public:
    FileDropFilter(QObject *parent, std::function<void(const QStringList &)> handler)
        : QObject(parent)
        , m_handler(std::move(handler))
    {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Anything but files (dragged text) is the widget's own to take or refuse.
            auto *drag = static_cast<QDragMoveEvent *>(event);
            if (!drag->mimeData()->hasUrls())
                return false;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            if (!drop->mimeData()->hasUrls())
                return false;
            QStringList files;
            // Non-local URLs are skipped: a web link dropped with one local file gives the handler
            // a one-item list, and a drop of web links only is still consumed but calls nothing.
            for (const QUrl &url : drop->mimeData()->urls()) {
                if (url.isLocalFile())
                    files.append(url.toLocalFile());
            }
            drop->acceptProposedAction();
            if (!files.isEmpty())
                m_handler(files);
            return true;
        }
        default:
            return false;
        }
    }

private:
    std::function<void(const QStringList &)> m_handler;
};

} // namespace

void acceptFileDrops(QWidget *target, std::function<void(const QStringList &)> handler)
{
    target->setAcceptDrops(true);
    target->installEventFilter(new FileDropFilter(target, std::move(handler)));
}
