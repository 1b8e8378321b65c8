#include "platform/help_viewer.h"

#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <map>
#include <string_view>

#include "platform/files.h"
#include "platform/help_markup.h"
#include "platform/sjis_text.h"

namespace {

// The viewer opens whole on the screen, in the middle of what the desktop leaves free.
void PlaceOnScreen(QWidget& viewer) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
  const QSize size = QSize(560, 480).boundedTo(free.size() - QSize(16, 48));
  viewer.resize(size);
  viewer.move(free.center() - QPoint(size.width() / 2, size.height() / 2));
}

// One small viewer window per help file: contents for the finder, an anchor per context number.
class QtHelpService : public HelpService {
 public:
  bool Open(const std::string& gamePath, int context) override {
    const QString path = QString::fromStdString(HostPath(gamePath));
    if (!QFile::exists(path)) return false;
    QPointer<QTextBrowser>& viewer = viewers_[gamePath];
    if (!viewer) {
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) return false;
      const QByteArray bytes = file.readAll();
      const std::string_view page(bytes.constData(), static_cast<std::size_t>(bytes.size()));
      viewer = new QTextBrowser();
      // A file whose markup the toolkit could spend minutes laying out shows as its text.
      if (IsHelpMarkup(page))
        viewer->setSource(QUrl::fromLocalFile(path));
      else
        viewer->setPlainText(QString::fromStdString(HelpPlainText(page)));
      // Each book is titled with its own title; one without a title is just help.
      const QString title = viewer->documentTitle();
      viewer->setWindowTitle(title.isEmpty() ? QString::fromStdString(SjisToUtf8("ヘルプ")) : title);
      PlaceOnScreen(*viewer);
    }
    if (context != HelpContents)
      viewer->scrollToAnchor(QString::number(context));
    else
      viewer->scrollToAnchor(QStringLiteral("contents"));
    viewer->show();
    viewer->raise();
    return true;
  }
  void Quit(const std::string& gamePath) override {
    const auto found = viewers_.find(gamePath);
    if (found == viewers_.end()) return;
    delete found->second.data();
    viewers_.erase(found);
  }

 private:
  // A viewer still open when the program ends is left to the window system: the service outlives
  // the application object, and a window must not be destroyed after it.
  std::map<std::string, QPointer<QTextBrowser>> viewers_;
};

HelpService* installed = nullptr;

}  // namespace

HelpService& Help() {
  static QtHelpService viewer;
  return installed ? *installed : viewer;
}

void SetHelpService(HelpService* service) { installed = service; }
