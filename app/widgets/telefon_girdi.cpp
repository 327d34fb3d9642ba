/*
 * Joins a chosen country and typed text into one "+code digits" string and hands it to the owner.
 * The free functions hold the rules: searching the country table, reading a region out of a locale
 * name, choosing the start country and cleaning the digits. The widget keeps a pointer to a table
 * row, which feeds both the country button and the reported number. Edits and finished picks both
 * end in bildir, so the owner gets its number from one place. A pick runs as a coroutine, so the
 * widget may be gone by the time it resumes.
 */
#include "widgets/telefon_girdi.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

#include "core/cerceve/kisayol.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/dil.h"
#include "core/model/uluslar.h"
#include "widgets/ulke_secici.h"
#include "widgets/yazi.h"

using namespace Qt::StringLiterals;

namespace telefon_girdi {

namespace {

// Region codes withdrawn from ISO 3166 that old systems still report.
QString guncelBolge(const QString& bolge) {
    static const QList<std::pair<QString, QString>> eskiler = {
        {u"BU"_s, u"MM"_s}, {u"DD"_s, u"DE"_s}, {u"FX"_s, u"FR"_s},
        {u"TP"_s, u"TL"_s}, {u"YD"_s, u"YE"_s}, {u"ZR"_s, u"CD"_s},
    };
    // The comparison is case-sensitive, so the caller upper-cases first; a code not listed comes
    // back unchanged.
    for (const auto& [eski, yeni] : eskiler)
        if (bolge == eski) return yeni;
    return bolge;
}

// True for an empty text as well, so callers test the length first.
bool harfler(QStringView s) {
    for (QChar c : s)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) return false;
    return true;
}

bool rakamlar(QStringView s) {
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

}  // namespace

// The result refers to a row of the table itself, and the widget keeps its address. A code without
// a row gives the first row, so callers need no failure path.
const Ulke& ulke(const QString& iso) {
    const QString aranan = iso.toUpper();
    for (const Ulke& u : ulkeTablosu())
        if (u.iso == aranan) return u;
    return ulkeTablosu().first();
}

QList<int> ara(const QString& arama) {
    const QString sorgu = arama.trimmed().toLower();
    QString kodSorgusu = sorgu;
    // "+49" is compared with dial codes as "49", while names are still searched for the text with
    // its plus. A lone "+" leaves an empty code query, which every dial code starts with, so it
    // finds all rows.
    kodSorgusu.remove(u'+');
    const QList<Ulke>& tablo = ulkeTablosu();
    QList<int> bulunan;
    for (int i = 0; i < tablo.size(); ++i) {
        const Ulke& u = tablo[i];
        if (sorgu.isEmpty() || u.ad.contains(sorgu, Qt::CaseInsensitive) || u.kod.startsWith(kodSorgusu) ||
            u.iso.toLower() == sorgu)
            bulunan.append(i);
    }
    return bulunan;
}

QString yerelBolgesi(const QString& yerel) {
    // language[_Script][_REGION][.charset][@modifier], with "-" accepted as well as "_".
    QString ad = yerel;
    // "de_DE.UTF-8@euro" loses "@euro" here and ".UTF-8" on the next line, leaving "de_DE" to
    // split.
    ad.truncate(ad.indexOf(u'@') < 0 ? ad.size() : ad.indexOf(u'@'));
    ad.truncate(ad.indexOf(u'.') < 0 ? ad.size() : ad.indexOf(u'.'));
    const QStringList parcalar = ad.split(QRegularExpression(u"[_-]"_s));
    // Part 0 is the language, so a bare "C" never enters the loop and yields "". In "sr_Latn_RS"
    // the four letters of "Latn" are skipped and "RS" is returned; a part of any other shape ends
    // the search.
    for (int i = 1; i < parcalar.size(); ++i) {
        const QString& p = parcalar[i];
        if (p.size() == 4 && harfler(p)) continue;  // script
        if (p.size() == 2 && harfler(p)) return guncelBolge(p.toUpper());
        if (p.size() == 3 && rakamlar(p)) return p;  // UN M.49 area: no country of its own
        break;
    }
    return {};
}

QString sistemYereli() {
    // The order C programs use to pick their locale.
    for (const char* degisken : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable that is set but empty counts as unset, and the next one is asked.
        const QString deger = qEnvironmentVariable(degisken);
        if (!deger.isEmpty()) return deger;
    }
    return QLocale::system().name();
}

const Ulke& baslangicUlkesi(const QString& dilKodu, const QString& yerel) {
    // The application's language wins over the locale: "tr" with "de_AT" still starts at the first
    // row. In other languages a region without a table row ends there too, through ulke.
    if (dilKodu == u"tr") return ulkeTablosu().first();
    const QString bolge = yerelBolgesi(yerel);
    return bolge.isEmpty() ? ulkeTablosu().first() : ulke(bolge);
}

QString numara(const Ulke& ulke, const QString& metin) {
    QString rakam;
    // Only ASCII digits: the service reads nothing else, and QChar::isDigit would let other
    // scripts' digits through.
    for (QChar c : metin)
        if (c >= u'0' && c <= u'9') rakam += c;
    // With code 90, "0555 12" becomes "055512", then "55512", and is reported as "+9055512". Other
    // countries keep their zeros: "06 12" with code 39 gives "+390612". A text of zeros alone is
    // emptied here and so reports "", as if nothing had been typed.
    if (ulke.kod == u"90") {
        qsizetype sifir = 0;
        while (sifir < rakam.size() && rakam[sifir] == u'0') ++sifir;
        rakam.remove(0, sifir);
    }
    return rakam.isEmpty() ? QString() : u'+' + ulke.kod + rakam;
}

}  // namespace telefon_girdi

namespace {

constexpr int yukseklik = 48;
constexpr char32_t kAcilirOk = 0xe5c5;  // arrow_drop_down

// Flag, "+code" and a drop-down arrow in a bordered white box.
class UlkeButonu : public QAbstractButton {
public:
    explicit UlkeButonu(QWidget* ebeveyn) : QAbstractButton(ebeveyn) {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(yukseklik);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    void ulkeKoy(const telefon_girdi::Ulke& u) {
        bayrak_ = telefon_girdi::bayrak(u.iso);
        kod_ = u'+' + u.kod;
        setAccessibleDescription(u.ad + u' ' + kod_);
        // The width hint depends on the flag and the code, so the layout has to ask for it again;
        // a repaint alone would keep the old width.
        updateGeometry();
        update();
    }

    // Adds up the same steps that paintEvent takes: 24 for both margins, the flag, 8, the code, 4
    // and 24 for the arrow, so 60 plus the two measured texts. A change to one has to be made in
    // the other.
    QSize sizeHint() const override {
        return {bosluk * 2 + bayrakGenisligi() + ara + kodGenisligi() + ara / 2 + ok, yukseklik};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset centres a 1-pixel outline on the pixel row, so it stays sharp and
        // inside the widget.
        const QRectF kutu = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // Bordered and rounded as the number field beside it, with its focus ring.
        p.setPen(QPen(hasFocus() ? tema::renk::ada : tema::renk::kenar, hasFocus() ? 2 : 1));
        p.setBrush(isDown() ? tema::renk::kum : tema::renk::beyaz);
        p.drawRoundedRect(kutu, tema::olcu::alanYaricap, tema::olcu::alanYaricap);

        // Laid out leading to trailing, then mirrored for right-to-left languages.
        int x = bosluk;
        // Each call takes the next stretch of width and moves x on, so the order of the calls
        // below is the order on screen.
        auto yer = [&](int genislik) {
            const QRect r(x, 0, genislik, height());
            x += genislik;
            return QStyle::visualRect(layoutDirection(), rect(), r);
        };
        p.setPen(tema::renk::metin);
        p.setFont(tema::bayrakYazisi(font(), tema::Bayrak::Dugme));
        p.drawText(yer(bayrakGenisligi()), Qt::AlignCenter, bayrak_);
        x += ara;
        p.setFont(kodYazisi());
        p.drawText(yer(kodGenisligi()), Qt::AlignCenter, kod_);
        x += ara / 2;
        tema::ikon(kAcilirOk, tema::renk::gri).paint(&p, yer(ok));
    }

private:
    static constexpr int bosluk = 12, ara = 8, ok = 24;

    QFont kodYazisi() const {
        QFont f = font();
        f.setWeight(QFont::DemiBold);
        return f;
    }
    int bayrakGenisligi() const {
        return QFontMetrics(tema::bayrakYazisi(font(), tema::Bayrak::Dugme)).horizontalAdvance(bayrak_);
    }
    int kodGenisligi() const { return QFontMetrics(kodYazisi()).horizontalAdvance(kod_); }

    QString bayrak_, kod_;
};

}  // namespace

TelefonGirdi::TelefonGirdi(Sunum& sunum, const QString& sahibinNumarasi, Bildirim onChanged,
                           Gonderim onSubmit, const telefon_girdi::Baslangic& baslangic, QWidget* ebeveyn)
    : QWidget(ebeveyn),
      ulke_(&telefon_girdi::baslangicUlkesi(baslangic.dilKodu, baslangic.yerel)),
      sunum_(sunum),
      onChanged_(std::move(onChanged)),
      onSubmit_(std::move(onSubmit)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* buton = new UlkeButonu(this);
    buton->setObjectName(u"ulkeButonu"_s);
    buton_ = buton;
    connect(buton, &QAbstractButton::clicked, this, &TelefonGirdi::sec);

    etiket_ = new Yazi({}, tema::Rol::Govde, this);
    etiket_->setObjectName(u"numaraEtiketi"_s);
    alan_ = new QLineEdit(this);
    alan_->setObjectName(u"numaraAlani"_s);
    alan_->setFixedHeight(yukseklik);
    // The phone keypad of an on-screen keyboard; the field itself filters nothing.
    alan_->setInputMethodHints(Qt::ImhDialableCharactersOnly | Qt::ImhNoPredictiveText);
    etiket_->setBuddy(alan_);

    auto* alanKolonu = new QVBoxLayout;
    alanKolonu->setContentsMargins(0, 0, 0, 0);
    alanKolonu->setSpacing(4);
    alanKolonu->addWidget(etiket_);
    alanKolonu->addWidget(alan_);
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(0, 0, 0, 0);
    satir->setSpacing(8);
    // The number field has its label above it; aligning to the bottom puts the button level with
    // the field, which has the same height.
    satir->addWidget(buton, 0, Qt::AlignBottom);
    satir->addLayout(alanKolonu, 1);

    ulkeGoster();
    metinleriKur();

    // Comes before the textChanged connection, and the owner does not hold the new widget yet, so
    // the callback must not reach for it.
    if (!sahibinNumarasi.isEmpty() && onChanged_) onChanged_(QString());
    connect(alan_, &QLineEdit::textChanged, this, &TelefonGirdi::bildir);
    connect(alan_, &QLineEdit::returnPressed, this, [this] {
        if (onSubmit_) onSubmit_();
    });
}

void TelefonGirdi::metinleriKur() {
    const QString etiket = dil::ce(u"Cep telefonu"_s);
    etiket_->setText(etiket);
    alan_->setPlaceholderText(dil::ce(u"Numara (ülke kodu olmadan)"_s));
    alan_->setAccessibleName(etiket);
    const QString secim = dil::ce(u"Ülke seç"_s);
    buton_->setAccessibleName(secim);
    kisayol::ipucuAta(buton_, secim);
}

// The cast holds because the constructor stores nothing but a UlkeButonu in buton_.
void TelefonGirdi::ulkeGoster() { static_cast<UlkeButonu*>(buton_)->ulkeKoy(*ulke_); }

void TelefonGirdi::sec() {
    gorev::baslat([self = QPointer<TelefonGirdi>(this)]() -> QCoro::Task<void> {
        const std::optional<int> sira = co_await ulke_secici::sec(self->sunum_, self);
        // The field can be destroyed while the picker is open, so self is tested before any member
        // is touched. Without a choice the country stays and nothing is reported.
        if (!self || !sira) co_return;
        // The picker answers with an index into the whole table, not into its filtered list.
        self->ulke_ = &telefon_girdi::ulkeTablosu()[*sira];
        self->ulkeGoster();
        self->bildir();
    });
}

void TelefonGirdi::bildir() {
    if (onChanged_) onChanged_(telefon_girdi::numara(*ulke_, alan_->text()));
}
