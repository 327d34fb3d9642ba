/*
 * Two screens: a searchable list of projects, and the page of one project. Their constructors
 * register a request and a handler with yukle; the handler stores the answer in projeler_ or
 * proje_ and calls guncelle if kur has built the widgets by then. Clicks start coroutines through
 * gorev::baslat, which talk to the service or open another page and then reload or close the
 * screen. A screen can be destroyed while a coroutine waits, so the coroutines here hold a
 * QPointer to it and test it before using members again.
 */
#include "ekranlar/kesfet/projeler_ekrani.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/kesfet/kesfet.h"
#include "ekranlar/kesfet/kesfet_rotalari.h"
#include "widgets/arama_girdisi.h"
#include "widgets/dokunulur.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/renkli_baslik.h"
#include "widgets/sarma_duzeni.h"
#include "widgets/satir_listesi.h"
#include "widgets/satirli_alan.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"
#include "widgets/yuzen_dugme.h"

namespace {

Yazi* soluk(const QString& metin, tema::Rol rol, QWidget* ebeveyn) {
    auto* y = Yazi::paragraf(metin, rol, ebeveyn);
    y->renkAta(tema::renk::gri);
    return y;
}

// The new project's name and description; "Oluştur" closes with both, as typed.
QWidget* yeniProjeIcerigi() {
    // Made without a parent, since yeni hands it straight to the dialog. The two buttons are what
    // ends that dialog, and yeni tells them apart by the type of the result.
    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("yeniProje"));
    auto* d = new QVBoxLayout(icerik);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::olagan);
    d->addWidget(new Yazi(dil::ce(QStringLiteral("Yeni proje")), tema::Rol::KartBasligi, icerik));
    d->addWidget(new Yazi(dil::ce(QStringLiteral("Proje adı")), tema::Rol::Dipnot, icerik));
    auto* ad = new QLineEdit(icerik);
    ad->setObjectName(QStringLiteral("ad"));
    // Typing and pasting stop at 120 characters, counted before yeni trims the name.
    ad->setMaxLength(120);
    ad->setPlaceholderText(dil::ce(QStringLiteral("Ör. \"1924 Selanik mübadilleri\"")));
    ad->setAccessibleName(dil::ce(QStringLiteral("Proje adı")));
    d->addWidget(ad);
    // The same string is the visible label and the accessible name, so a screen reader speaks what
    // the page shows.
    const QString aciklamaEtiketi =
        dil::ce(QStringLiteral("Proje neyi kapsıyor? Hangi kaynaklar işe yarar?"));
    d->addWidget(new Yazi(aciklamaEtiketi, tema::Rol::Dipnot, icerik));
    auto* aciklama = new SatirliAlan(1, 4, 3000, icerik);
    aciklama->setObjectName(QStringLiteral("aciklama"));
    aciklama->setAccessibleName(aciklamaEtiketi);
    d->addWidget(aciklama);
    auto* sira = new QHBoxLayout;
    sira->addStretch();
    auto* vazgec = new Dugme(dil::ce(QStringLiteral("Vazgeç")), DugmeTuru::Metin, icerik);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    // Closes without a list. yeni goes on only when it receives a QStringList, so this ends it
    // with no request sent.
    QObject::connect(vazgec, &QPushButton::clicked, vazgec, [vazgec] { Gezgin::kapat(vazgec); });
    auto* olustur = new Dugme(dil::ce(QStringLiteral("Oluştur")), DugmeTuru::Dolu, icerik);
    olustur->setObjectName(QStringLiteral("olustur"));
    QObject::connect(olustur, &QPushButton::clicked, olustur, [olustur, ad, aciklama] {
        // The order is a contract with yeni: index 0 is the name, index 1 the description.
        Gezgin::kapat(olustur, QStringList{ad->text(), aciklama->toPlainText()});
    });
    sira->addWidget(vazgec);
    sira->addWidget(olustur);
    d->addLayout(sira);
    return icerik;
}

}  // namespace

// The search field is made here and kur merely places it in the column, so ara can read it and its
// signal is connected once, independent of how the page is built.
ProjelerEkrani::ProjelerEkrani(Baglam& b, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), arama_(kalici(new AramaGirdisi)) {
    setObjectName(QStringLiteral("projelerEkrani"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Projeler")), true, e); });
    arama_->setObjectName(QStringLiteral("projeAra"));
    // Only a submit searches: typing alone sends nothing.
    connect(arama_, &QLineEdit::returnPressed, this, &ProjelerEkrani::ara);
    yukle(
        b_,
        [this] {
            Sorgu s;
            // sorgu_ is read when the request runs, not when it is registered, so a reload uses
            // the text last submitted. An empty text leaves "q" out instead of sending it empty.
            if (!sorgu_.isEmpty()) s.append({QStringLiteral("q"), sorgu_});
            return b_.api->get(QStringLiteral("proje_liste"), s, this);
        },
        [this](const Kayit& c) {
            // From here on projeler_ has a value even if the list is empty; guncelle needs that to
            // tell "no projects" from "no answer yet".
            projeler_ = c["projeler"].ogeler();
            // An answer may come before kur has made the list. The records are then kept in
            // projeler_ without drawing.
            if (liste_) guncelle();
        },
        YuklemeAyari().eskisiKalsin());
}

void ProjelerEkrani::ara() {
    // Must be set before the reload, because the request reads it. Trimming turns a field of
    // blanks into an empty query, and so into the unfiltered list.
    sorgu_ = arama_->text().trimmed();
    yenidenYukle();
}

// Builds the widgets without data; guncelle fills the rows and decides whether the empty text
// shows. The button for a new project is a child of the page itself, not of the scrolled content,
// and is not part of the column.
void ProjelerEkrani::kur(QWidget* sayfa) {
    auto* kaydirma = KaydirmaSayfasi::sayfayiDoldur(sayfa, tema::aralik::olagan);
    QBoxLayout* sutun = kaydirma->duzen();
    QWidget* ic = kaydirma->icerik();
    sutun->addWidget(Yazi::paragraf(
        dil::ce(QStringLiteral(
            "Ağaçlar arası ortak konu sayfaları: aynı göçü, aynı köyü, aynı savaşı paylaşan aileler "
            "burada buluşur.")),
        tema::Rol::Govde, ic));
    arama_->yerTutucuAta(dil::ce(QStringLiteral("Proje ara…")));
    sutun->addWidget(arama_);
    bos_ = new Yazi(dil::ce(QStringLiteral("Henüz proje yok. İlk projeyi siz açın!")), tema::Rol::GovdeBuyuk,
                    ic);
    bos_->setObjectName(QStringLiteral("bosMetni"));
    bos_->setWordWrap(true);
    sutun->addWidget(bos_);
    liste_ = new SatirListesi(ic);
    liste_->setObjectName(QStringLiteral("projeler"));
    liste_->aralikAta(tema::aralik::kucuk);
    // The list takes two functions: the first makes a blank card, the second writes a project's
    // record into it. Anything that differs between projects belongs in the second.
    liste_->kur(
        [this](QWidget* e) {
            Dokunulur* k = kesfet::kart(QStringLiteral("🧭"), QString(), QString(), tema::glif::ileri, e);
            k->setObjectName(QStringLiteral("projeKarti"));
            // The id is read from the card's property at the moment of the click. Capturing it
            // here would tie the card to one project, although the fill function can give it
            // another.
            connect(k, &Dokunulur::tiklandi, this,
                    [this, k] { gorev::baslat(projeAc(k->property("projeId").toLongLong())); });
            return k;
        },
        [](Dokunulur* k, const Kayit& p) {
            k->setProperty("projeId", p.kimlik("id"));
            const QString ad = p.alan("ad");
            // With 12 persons and 5 members the line reads "12 kişi · 5 üye", and for a member of
            // the project "12 kişi · 5 üye · Üyesiniz".
            QString satir = dil::ce(
                QStringLiteral("{k} kişi · {u} üye"),
                {{QStringLiteral("k"), p.alan("kisi_sayisi")}, {QStringLiteral("u"), p.alan("uye_sayisi")}});
            if (p["uye"].dogru()) satir += QStringLiteral(" · ") + dil::ce(QStringLiteral("Üyesiniz"));
            // The card from kesfet::kart has to carry labels under these two object names; the
            // fill function has no other way to reach them.
            k->findChild<Yazi*>(QStringLiteral("kartBasligi"))->setText(ad);
            k->findChild<Yazi*>(QStringLiteral("kartAciklamasi"))->setText(satir);
            // The card is what gets tapped, so it also carries the title and the line for a screen
            // reader.
            k->setAccessibleName(ad);
            k->setAccessibleDescription(satir);
        });
    sutun->addWidget(liste_);
    sutun->addWidget(
        soluk(dil::ce(QStringLiteral("Projelere yalnız vefat etmiş büyükler ya da kendi profiliniz "
                                     "eklenebilir; yaşayan akrabalarınızın bilgisi paylaşılmaz.")),
              tema::Rol::Dipnot, ic));
    sutun->addStretch(1);
    auto* yeniDugme = new YuzenDugme(tema::glif::ekle, dil::ce(QStringLiteral("Yeni proje")), sayfa,
                                     dil::ce(QStringLiteral("Yeni proje")));
    yeniDugme->setObjectName(QStringLiteral("yeniProje"));
    connect(yeniDugme, &QToolButton::clicked, this, [this] { gorev::baslat(yeni()); });
}

void ProjelerEkrani::guncelle() {
    // kur sets bos_ before liste_, so a list that exists means the empty text exists too. Keep
    // that order.
    if (!liste_) return;
    const std::vector<Kayit> l = projeler_.value_or(std::vector<Kayit>());
    // Shown only when an answer came and held no project. Before the first answer projeler_ has no
    // value, so the text stays hidden while the list below is filled with nothing.
    bos_->setVisible(projeler_ && l.empty());
    liste_->doldur(l);
}

// Waits until the project's page has finished, then reloads the list. Both a tapped card and yeni
// come through here, so a project just created is fetched with the list on the way back. The id is
// passed by value, because the coroutine goes on after the click handler has returned.
QCoro::Task<void> ProjelerEkrani::projeAc(qint64 id) {
    const QPointer<ProjelerEkrani> bekci(this);
    co_await rota::ac(b_, kesfet_rotalari::proje, this, id);
    // However the project's page closed, the list may have changed.
    if (bekci) yenidenYukle();
}

// Dialog, create request and the new project's page follow one another, each awaited. Without a
// presenter, with a dismissed dialog or after a failed request it stops, and the list is left as
// it is.
QCoro::Task<void> ProjelerEkrani::yeni() {
    if (!b_.sunum) co_return;
    const QPointer<ProjelerEkrani> bekci(this);
    const QVariant sonuc = co_await b_.sunum->diyalog(yeniProjeIcerigi());
    // The screen may have gone while the dialog stood open, so the guard is tested before anything
    // else. A result of another type means nobody pressed "Oluştur".
    if (!bekci || sonuc.typeId() != QMetaType::QStringList) co_return;
    // value(0) and value(1) below give an empty string past the end of the list, where operator[]
    // would assert.
    const QStringList alanlar = sonuc.toStringList();
    Kayit govde = Kayit::nesne();
    // The service judges an empty name.
    govde.ata("ad", alanlar.value(0).trimmed());
    govde.ata("aciklama", alanlar.value(1).trimmed());
    Kayit cevap;
    try {
        cevap = co_await b_.api->post(QStringLiteral("proje_olustur"), govde, this);
    } catch (...) {
        // std::current_exception holds the error only while the catch block runs, so the message
        // has to be raised here. With the screen gone there is nothing to show it on.
        if (bekci) geri_bildirim::hataGoster(b_, this, std::current_exception());
        co_return;
    }
    // projeAc reaches b_ through this, so the screen has to be there before it starts.
    if (!bekci) co_return;
    co_await projeAc(cevap.kimlik("proje_id"));
}

ProjeEkrani::ProjeEkrani(Baglam& b, qint64 projeId, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), projeId_(projeId) {
    setObjectName(QStringLiteral("projeEkrani"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Proje")), true, e); });
    yukle(
        b_,
        [this] {
            // projeId_ is not changed after construction, so a reload asks for the same project
            // again.
            const Sorgu s{{QStringLiteral("proje_id"), projeId_}};
            return b_.api->get(QStringLiteral("proje_getir"), s, this);
        },
        [this](const Kayit& c) {
            proje_ = c["proje"];
            if (kisiler_) guncelle();
        },
        YuklemeAyari().eskisiKalsin());
}

// For "Ad Soyad", 1901 and 1978 this gives "Ad Soyad  1901–1978". Without a death year the dash
// goes too, leaving "Ad Soyad  1901".
QString ProjeEkrani::girdiBasligi(const Kayit& g) {
    QString t = g.alan("ad") + QStringLiteral("  ") + g.alan("dogum_yil");
    if (!g["vefat_yil"].yok()) t += QStringLiteral("–") + g.alan("vefat_yil");
    return t;
}

// Empty place and note take no line, while the line with who added the entry is there in any case,
// so the result is never empty. Place "Selanik", no note, added by "E" from tree "A" gives two
// lines: "Selanik" and "Ekleyen: E · A".
QStringList ProjeEkrani::girdiAltSatirlari(const Kayit& g) {
    QStringList l;
    for (const char* a : {"yer", "not"})
        if (!g.alan(a).isEmpty()) l << g.alan(a);
    QString ekleyen = dil::ce(QStringLiteral("Ekleyen: {e}"), {{QStringLiteral("e"), g.alan("ekleyen")}});
    if (!g.alan("agac_ad").isEmpty()) ekleyen += QStringLiteral(" · ") + g.alan("agac_ad");
    l << ekleyen;
    return l;
}

// Makes the join, leave and close buttons together and leaves it to guncelle which of them show,
// because that depends on the loaded project and can change with a reload.
void ProjeEkrani::kur(QWidget* sayfa) {
    auto* kaydirma = KaydirmaSayfasi::sayfayiDoldur(sayfa, tema::aralik::olagan);
    QBoxLayout* sutun = kaydirma->duzen();
    QWidget* ic = kaydirma->icerik();
    ad_ = new RenkliBaslik(QString(), tema::Rol::RenkliAd, ic);
    ad_->setObjectName(QStringLiteral("projeAdi"));
    sutun->addWidget(ad_);
    satir_ = soluk(QString(), tema::Rol::Govde, ic);
    satir_->setObjectName(QStringLiteral("projeSatiri"));
    sutun->addWidget(satir_);
    // The description has a frame of its own, so that guncelle can hide the whole card when there
    // is no text instead of leaving an empty box.
    aciklamaKarti_ = new QFrame(ic);
    tema::turAta(aciklamaKarti_, tema::Tur::KesfetKart);
    auto* ak = new QVBoxLayout(aciklamaKarti_);
    ak->setContentsMargins(tema::pay::kart);
    aciklama_ = Yazi::paragraf(QString(), tema::Rol::Govde, aciklamaKarti_);
    aciklama_->setObjectName(QStringLiteral("aciklama"));
    ak->addWidget(aciklama_);
    sutun->addWidget(aciklamaKarti_);

    auto* dugmeler = new QWidget(ic);
    dugmeler->setObjectName(QStringLiteral("projeDugmeleri"));
    auto* sarma = new SarmaDuzeni(dugmeler, tema::aralik::kucuk, tema::aralik::kucuk);
    katil_ = new Dugme(dil::ce(QStringLiteral("Projeye katıl")), DugmeTuru::Dolu, dugmeler);
    katil_->setObjectName(QStringLiteral("katil"));
    // Joining and leaving need no field besides the project's id, which is() adds itself.
    connect(katil_, &QPushButton::clicked, this,
            [this] { gorev::baslat(is(QStringLiteral("proje_katil"))); });
    ayril_ = new Dugme(dil::ce(QStringLiteral("Projeden ayrıl")), DugmeTuru::Cizgili, dugmeler);
    ayril_->setObjectName(QStringLiteral("ayril"));
    connect(ayril_, &QPushButton::clicked, this,
            [this] { gorev::baslat(is(QStringLiteral("proje_ayril"))); });
    auto* forum = new Dugme(dil::ce(QStringLiteral("Forumda konuş")), DugmeTuru::Cizgili, dugmeler);
    forum->setObjectName(QStringLiteral("forum"));
    forum->setIcon(tema::ikon(tema::glif::sohbetler));
    // The address is taken from proje_ at the click, so it is the one from the latest load.
    connect(forum, &QPushButton::clicked, this, [this] { kesfet::webAc(b_, proje_.alan("forum")); });
    kapat_ = new Dugme(dil::ce(QStringLiteral("Projeyi kapat")), DugmeTuru::Metin, dugmeler);
    kapat_->setObjectName(QStringLiteral("kapat"));
    connect(kapat_, &QPushButton::clicked, this, [this] { gorev::baslat(kapat()); });
    // forum has no member, as its visibility does not depend on the loaded project; the other
    // three are switched in guncelle.
    for (QWidget* w : {static_cast<QWidget*>(katil_), static_cast<QWidget*>(ayril_),
                       static_cast<QWidget*>(forum), static_cast<QWidget*>(kapat_)})
        sarma->addWidget(w);
    sutun->addWidget(dugmeler);

    sutun->addWidget(new Yazi(dil::ce(QStringLiteral("Projedeki kişiler")), tema::Rol::BolumBasligi, ic));
    sutun->addWidget(soluk(dil::ce(QStringLiteral("Kendi ağacınızdan kişi eklemek için kişinin profilinde "
                                                  "\"Projeye ekle\" deyin.")),
                           tema::Rol::Dipnot, ic));
    bos_ = new Yazi(dil::ce(QStringLiteral("Bu projede henüz kişi yok.")), tema::Rol::Govde, ic);
    bos_->setObjectName(QStringLiteral("kisiYok"));
    sutun->addWidget(bos_);
    kisiler_ = new SatirListesi(ic);
    kisiler_->setObjectName(QStringLiteral("projeKisileri"));
    kisiler_->kur(
        [this](QWidget* e) {
            auto* s = new ListeSatiri(QString(), QString(), e);
            s->setObjectName(QStringLiteral("projeKisisi"));
            auto* cikar = new IkonDugme(tema::glif::sil, dil::ce(QStringLiteral("Çıkar")), s);
            cikar->setObjectName(QStringLiteral("cikar"));
            s->sondaAta(cikar);
            // A row keeps two ids as properties: girdiId is the entry to take out of the project,
            // kisiId the person to open. They are read at the click, so they match the record the
            // row shows then.
            connect(cikar, &QToolButton::clicked, this, [this, s] {
                Kayit ek = Kayit::nesne();
                ek.ata("id", s->property("girdiId").toLongLong());
                gorev::baslat(is(QStringLiteral("proje_kisi_cikar"), ek));
            });
            connect(s, &Dokunulur::tiklandi, this,
                    [this, s] { kesfet::kisiAc(b_, this, s->property("kisiId").toLongLong()); });
            return s;
        },
        [this](ListeSatiri* s, const Kayit& g) {
            s->setProperty("girdiId", g.kimlik("id"));
            s->setProperty("kisiId", g.kimlik("kisi_id"));
            s->baslikAta(girdiBasligi(g));
            s->altBaslikAta(girdiAltSatirlari(g).join(u'\n'));
            // Follows the entry's own flag from the service, not the manager flag of the project,
            // so the button can show on some rows and not on others.
            if (auto* c = s->findChild<QWidget*>(QStringLiteral("cikar")))
                c->setVisible(g["cikarabilir"].dogru());
            // Only a person of the tree now selected opens, read as the row is filled.
            const auto agac = b_.durum ? b_.durum->agacId() : std::nullopt;
            // Three things must hold: the service allows opening, a tree is selected, and the
            // entry belongs to it. With tree 7 selected, an entry of tree 9 stays unpressable even
            // if its acabilir is true.
            s->basilabilirAta(g["acabilir"].dogru() && agac && g.kimlik("agac_id") == *agac);
        });
    sutun->addWidget(kisiler_);
    sutun->addStretch(1);
}

void ProjeEkrani::guncelle() {
    // kisiler_ is the last widget member that kur assigns. Once it is set, the labels and buttons
    // used below exist as well, so it has to stay last there.
    if (!kisiler_) return;
    const QString ad = proje_.alan("ad");
    if (auto* bar = this->bar<UstBar>()) bar->baslik()->setText(ad);
    ad_->setText(ad);
    satir_->setText(dil::ce(QStringLiteral("{k} kişi · {u} üye · açan: {o}"),
                            {{QStringLiteral("k"), proje_.alan("kisi_sayisi")},
                             {QStringLiteral("u"), proje_.alan("uye_sayisi")},
                             {QStringLiteral("o"), proje_.alan("olusturan")}}));
    aciklama_->setText(proje_.alan("aciklama"));
    aciklamaKarti_->setVisible(!proje_.alan("aciklama").isEmpty());
    const bool uye = proje_["uye"].dogru();
    const bool yonetici = proje_["yonetici"].dogru();
    // A plain member sees "leave", a manager who is a member sees "close" in its place, and anyone
    // else sees "join". The join button looks at uye alone, so a manager not marked as a member
    // would see both join and close.
    katil_->setVisible(!uye);
    ayril_->setVisible(uye && !yonetici);
    kapat_->setVisible(yonetici);
    const std::vector<Kayit> kisiler = proje_["kisiler"].ogeler();
    bos_->setVisible(kisiler.empty());
    kisiler_->doldur(kisiler);
}

// Posts one action with the project's id and the fields of ek, then reloads the page or closes it.
// The parameters are values because the coroutine outlives the caller's temporaries, and eylem is
// compared after the wait. islemBitti follows success and failure alike, provided the screen still
// exists.
QCoro::Task<void> ProjeEkrani::is(QString eylem, Kayit ek) {
    const QPointer<ProjeEkrani> bekci(this);
    Kayit govde = Kayit::nesne();
    govde.ata("proje_id", projeId_);
    for (const auto& a : ek.alanlar()) govde.ata(a.anahtar.toStdString(), a.deger);
    try {
        co_await b_.api->post(eylem, govde, this);
    } catch (...) {
        if (bekci) {
            geri_bildirim::hataGoster(b_, this, std::current_exception());
            Q_EMIT islemBitti();
        }
        co_return;
    }
    if (!bekci) co_return;
    // kapat sends this action, and a project taken off the list leaves nothing to reload, so the
    // page closes and the awaiting projeAc refreshes the list. Sending proje_guncelle for another
    // purpose would close the page as well.
    if (eylem == u"proje_guncelle")
        Gezgin::kapat(this);
    else
        yenidenYukle();
    Q_EMIT islemBitti();
}

// Posts only after a yes, and only if the screen outlived the question. The rest is left to is(),
// which reports an error itself and closes the page on success.
QCoro::Task<void> ProjeEkrani::kapat() {
    const QPointer<ProjeEkrani> bekci(this);
    const bool evet = co_await geri_bildirim::onaySor(
        b_, this, dil::ce(QStringLiteral("Projeyi kapat")),
        dil::ce(QStringLiteral("Proje listeden kalkar; kişiler ağaçlarda kalır.")),
        dil::ce(QStringLiteral("Kapat")), true);
    if (!evet || !bekci) co_return;
    Kayit ek = Kayit::nesne();
    ek.ata("kapat", "1");
    co_await is(QStringLiteral("proje_guncelle"), ek);
}
