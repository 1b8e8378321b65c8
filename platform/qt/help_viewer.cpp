#include "platform/help_viewer.h"

#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <map>

#include "platform/files.h"
#include "platform/sjis_text.h"

namespace {

// One small viewer window per help file: contents for the finder, an anchor per context number.
class QtHelpService : public HelpService {
 public:
  bool Open(const std::string& gamePath, int context) override {
    const QString path = QString::fromStdString(HostPath(gamePath));
    if (!QFile::exists(path)) return false;
    QPointer<QTextBrowser>& viewer = viewers_[gamePath];
    if (!viewer) {
      viewer = new QTextBrowser();
      viewer->setWindowTitle(QString::fromStdString(SjisToUtf8("ヘルプ")));
      viewer->resize(560, 480);
      viewer->setSource(QUrl::fromLocalFile(path));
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
