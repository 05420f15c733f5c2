// Edit > Preferences: the scan time (how long Scan plays each favorite), whether clips resume
// where they were left, and the folder the favorites live in.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class PreferencesDialog final : public QDialog {
public:
    struct Values {
        int scanSeconds = 20;
        bool resume = true;
        QString favoritesDirectory;
    };
    static constexpr int kMaxScanSeconds = 24 * 60 * 60;

    PreferencesDialog(QWidget* parent, const Values& values);

    Values Chosen() const;

    QSpinBox* ScanBox() const { return scan_; }
    QCheckBox* ResumeBox() const { return resume_; }
    QLineEdit* DirectoryBox() const { return directory_; }
    QPushButton* BrowseButton() const { return browse_; }
    QDialogButtonBox* Buttons() const { return buttons_; }

    void done(int result) override;

private:
    QSpinBox* scan_;
    QCheckBox* resume_;
    QLineEdit* directory_;
    QPushButton* browse_;
    QLabel* problem_;
    QDialogButtonBox* buttons_;
};
