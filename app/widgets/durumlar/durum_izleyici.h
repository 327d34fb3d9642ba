#pragma once
// The full-screen player of the statuses the strip hands over: each status runs for its time on
// a progress bar and the viewer moves on by itself, from person to person. A click or an arrow
// goes back or on, holding the mouse button or Space pauses, a fast downward drag, Esc or the
// close button closes. Others' statuses take a reply and a report; own ones show who saw them;
// own ones (and anyone's at role level 4 or more) can be deleted; every one can be shared.
//
// The viewer plays its own copy of the groups. Its requests end with it, except the seen mark,
// which is the session's work and is sent once per status and viewer, never for own statuses.
// This desktop build plays no video: a video status says so and moves on after its failure time.

#include <QByteArray>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"
#include "widgets/durumlar/durumlar_rotalari.h"

class IkonDugme;
class QLineEdit;
class QTimer;
class QVariantAnimation;
class Dugme;
class Yazi;
class YuvarlakAv;
struct Baglam;

class DurumIzleyici : public Ekran {
    Q_OBJECT
public:
    // What the viewer needs of the account family, handed in by the family that registers it:
    // the report sheet (true once a complaint was sent) and the share chooser.
    struct Yollar {
        std::function<QCoro::Task<bool>(QWidget* kimden, qint64 durumId)> sikayetEt;
        std::function<QCoro::Task<void>(QWidget* kimden, QString metin, std::optional<QByteArray> bayt,
                                        QString dosyaAdi, QString tur)>
            paylas;
    };

    DurumIzleyici(Baglam& b, DurumIzleyiciIstegi istek, Yollar yollar = {}, QWidget* ebeveyn = nullptr);
    ~DurumIzleyici() override;

    // How long a status runs, in milliseconds, before the time scale.
    static int sure(const Kayit& durum);
    // The failure time of a video that could not be opened.
    static constexpr int kVideoHataSuresi = 3000;
    static constexpr int kFotoSuresi = 6500;
    static constexpr int kMetinTabani = 4500;
    static constexpr int kKarakterBasina = 25;
    static constexpr int kEnUzun = 9000;
    static constexpr double kBolme = 0.33;       // of the width: a click left of it goes back
    static constexpr double kKapatmaHizi = 300;  // px/s of a downward drag that closes
    static constexpr int kHizPenceresi = 100;    // ms at the end of a drag its speed is taken over
    static constexpr int kYanitSiniri = 2000;
    static constexpr qreal kAvatarYaricapi = 17;
    static constexpr qreal kGorenYaricapi = 18;
    // Every running time is multiplied by this; tests shorten it.
    static inline double zamanOlcegi = 1.0;

    const std::vector<Kayit>& gruplar() const { return gruplar_; }
    int grupSirasi() const { return ki_; }
    int durumSirasi() const { return di_; }
    // The current status's time (before the scale), and whether its progress runs now.
    int gecerliSure() const { return sure_; }
    bool ilerliyor() const;
    double ilerleme() const;
    bool kapandi() const { return kapandi_; }
    bool kendi() const;
    QLineEdit* yanit() const { return yanit_; }

    void ileri();
    void geri();
    void dur();
    void surdur();
    void kapat();
    QCoro::Task<void> yanitGonder();
    QCoro::Task<void> gorenler();
    QCoro::Task<void> sil();
    QCoro::Task<void> sikayetEt();
    QCoro::Task<void> paylas();

    // The seen-list sheet's content for the `gorenler` of an answer.
    static QWidget* gorenlerIcerigi(Baglam& b, const std::vector<Kayit>& gorenler);

Q_SIGNALS:
    // A status started (for tests and the accessible name).
    void basladi();

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;
    void showEvent(QShowEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;
    void keyReleaseEvent(QKeyEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void basla();
    void tikla(const QPoint& yer, int genislik);
    Kayit& gecerliGrup() { return gruplar_[size_t(ki_)]; }
    Kayit gecerliDurum() const;
    qint64 agacId() const;
    Kayit istekGovdesi() const;
    bool silebilir() const;
    double sonHiz(int y) const;
    // Posts `eylem`; a failure is shown. True only when it went through and the viewer is open.
    QCoro::Task<bool> yaz(QString eylem, Kayit govde);

    Baglam& b_;
    std::vector<Kayit> gruplar_;
    Yollar yollar_;
    int ki_ = 0;
    int di_ = 0;
    int sure_ = 0;
    bool videoHatali_ = false;  // the current status is a video that could not be opened
    bool kapandi_ = false;
    bool odakVerildi_ = false;
    bool basili_ = false;  // the mouse button is down on the status area
    bool tutuluyor_ = false;
    QPoint basilanYer_;
    QElapsedTimer basilanZaman_;
    struct Iz {
        int y;
        qint64 zaman;  // ms since the press
    };
    QList<Iz> izler_;  // the drag's heights so far
    QVariantAnimation* ilerleme_;
    QTimer* tutma_;
    QLineEdit* yanit_;

    // The content of this build.
    QWidget* alan_ = nullptr;
    QWidget* cubuklar_ = nullptr;
    QWidget* basSatiri_ = nullptr;
    Yazi* ad_ = nullptr;
    Yazi* yas_ = nullptr;
    IkonDugme* sikayetDugmesi_ = nullptr;
    IkonDugme* silDugmesi_ = nullptr;
    Dugme* gorenlerDugmesi_ = nullptr;
    IkonDugme* gonderDugmesi_ = nullptr;
    YuvarlakAv* avatar_ = nullptr;
    QString avatarAnahtari_;
};
