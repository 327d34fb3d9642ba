#pragma once
// One announcement: pin or megaphone, the title, the text and who wrote it when. Shown by the
// announcements screen and by the family feed, which gives it no delete action.

#include <QDateTime>
#include <QFrame>
#include <QString>
#include <functional>

#include "core/istemci/kayit.h"
#include "widgets/secmeli_parca.h"

class Bicim;
class Simge;
class Yazi;

namespace duyuru_karti {
// The grey line: the author (feed's `kim`, else `ekleyen`), " · " and how long ago (feed's
// `zaman`, else `olusturma`). Service text, never translated.
QString yazarSatiri(const Bicim& bicim, const Kayit& duyuru, const QDateTime& simdi);
}  // namespace duyuru_karti

class DuyuruKarti : public QFrame {
    Q_OBJECT
public:
    explicit DuyuruKarti(QWidget* ebeveyn = nullptr);

    // Fills the card from `duyuru`; with `sil` it offers the delete button, which runs it.
    void doldur(const Bicim& bicim, const QDateTime& simdi, const Kayit& duyuru,
                std::function<void()> sil = {});

private:
    Simge* ikon_;
    Yazi* baslik_;
    SecmeliParca metin_, sil_;
    Yazi* yazar_;
    std::function<void()> silEylemi_;
};
