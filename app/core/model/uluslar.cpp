/*
 * Looks up country and language names, builds flag text, and keeps one set of option labels
 * fetched from the service. The constant rows are copied once into a list, which the country
 * lookup walks from the top; the language lookup walks a list the caller brings. Both fall back to
 * the code itself, so an unknown code still shows something. Option labels travel from the answer
 * through secenekOku into the copy held by Uluslar, which is tagged with its language code and
 * reused only while that language is the one shown.
 */
#include "core/model/uluslar.h"

#include "core/istemci/api.h"
#include "core/istemci/api_hata.h"
#include "core/istemci/kayit.h"
#include "core/model/dil.h"

namespace uluslar {

namespace {

// Plain pointers to literals let the whole table be a compile-time constant.
struct Satir {
    // Has to be upper case, because ulkeAd compares it exactly with an upper-cased code.
    const char16_t* iso;
    // Countries of the North American plan hold just "1", as the Bahamas do, without the area code
    // that tells them apart.
    const char16_t* kod;
    const char16_t* ad;
};

// Turkey first, then by English name with accented letters sorted as their plain letters.
constexpr Satir satirlar[] = {
    {u"TR", u"90", u"Turkey"},
    {u"AF", u"93", u"Afghanistan"},
    {u"AX", u"358", u"Åland Islands"},
    {u"AL", u"355", u"Albania"},
    {u"DZ", u"213", u"Algeria"},
    {u"AS", u"1", u"American Samoa"},
    {u"AD", u"376", u"Andorra"},
    {u"AO", u"244", u"Angola"},
    {u"AI", u"1", u"Anguilla"},
    {u"AG", u"1", u"Antigua & Barbuda"},
    {u"AR", u"54", u"Argentina"},
    {u"AM", u"374", u"Armenia"},
    {u"AW", u"297", u"Aruba"},
    {u"AU", u"61", u"Australia"},
    {u"AT", u"43", u"Austria"},
    {u"AZ", u"994", u"Azerbaijan"},
    {u"BS", u"1", u"Bahamas"},
    {u"BH", u"973", u"Bahrain"},
    {u"BD", u"880", u"Bangladesh"},
    {u"BB", u"1", u"Barbados"},
    {u"BY", u"375", u"Belarus"},
    {u"BE", u"32", u"Belgium"},
    {u"BZ", u"501", u"Belize"},
    {u"BJ", u"229", u"Benin"},
    {u"BM", u"1", u"Bermuda"},
    {u"BT", u"975", u"Bhutan"},
    {u"BO", u"591", u"Bolivia"},
    {u"BA", u"387", u"Bosnia & Herzegovina"},
    {u"BW", u"267", u"Botswana"},
    {u"BR", u"55", u"Brazil"},
    {u"IO", u"246", u"British Indian Ocean Territory"},
    {u"VG", u"1", u"British Virgin Islands"},
    {u"BN", u"673", u"Brunei"},
    {u"BG", u"359", u"Bulgaria"},
    {u"BF", u"226", u"Burkina Faso"},
    {u"BI", u"257", u"Burundi"},
    {u"KH", u"855", u"Cambodia"},
    {u"CM", u"237", u"Cameroon"},
    {u"CA", u"1", u"Canada"},
    {u"CV", u"238", u"Cape Verde"},
    {u"BQ", u"599", u"Caribbean Netherlands"},
    {u"KY", u"1", u"Cayman Islands"},
    {u"CF", u"236", u"Central African Republic"},
    {u"TD", u"235", u"Chad"},
    {u"CL", u"56", u"Chile"},
    {u"CN", u"86", u"China"},
    {u"CX", u"61", u"Christmas Island"},
    {u"CC", u"61", u"Cocos Islands"},
    {u"CO", u"57", u"Colombia"},
    {u"KM", u"269", u"Comoros"},
    {u"CG", u"242", u"Congo - Brazzaville"},
    {u"CD", u"243", u"Congo - Kinshasa"},
    {u"CK", u"682", u"Cook Islands"},
    {u"CR", u"506", u"Costa Rica"},
    {u"CI", u"225", u"Côte d’Ivoire"},
    {u"HR", u"385", u"Croatia"},
    {u"CU", u"53", u"Cuba"},
    {u"CW", u"599", u"Curaçao"},
    {u"CY", u"357", u"Cyprus"},
    {u"CZ", u"420", u"Czechia"},
    {u"DK", u"45", u"Denmark"},
    {u"DJ", u"253", u"Djibouti"},
    {u"DM", u"1", u"Dominica"},
    {u"DO", u"1", u"Dominican Republic"},
    {u"EC", u"593", u"Ecuador"},
    {u"EG", u"20", u"Egypt"},
    {u"SV", u"503", u"El Salvador"},
    {u"GQ", u"240", u"Equatorial Guinea"},
    {u"ER", u"291", u"Eritrea"},
    {u"EE", u"372", u"Estonia"},
    {u"SZ", u"268", u"Eswatini"},
    {u"ET", u"251", u"Ethiopia"},
    {u"FK", u"500", u"Falkland Islands"},
    {u"FO", u"298", u"Faroe Islands"},
    {u"FJ", u"679", u"Fiji"},
    {u"FI", u"358", u"Finland"},
    {u"FR", u"33", u"France"},
    {u"GF", u"594", u"French Guiana"},
    {u"PF", u"689", u"French Polynesia"},
    {u"GA", u"241", u"Gabon"},
    {u"GM", u"220", u"Gambia"},
    {u"GE", u"995", u"Georgia"},
    {u"DE", u"49", u"Germany"},
    {u"GH", u"233", u"Ghana"},
    {u"GI", u"350", u"Gibraltar"},
    {u"GR", u"30", u"Greece"},
    {u"GL", u"299", u"Greenland"},
    {u"GD", u"1", u"Grenada"},
    {u"GP", u"590", u"Guadeloupe"},
    {u"GU", u"1", u"Guam"},
    {u"GT", u"502", u"Guatemala"},
    {u"GG", u"44", u"Guernsey"},
    {u"GN", u"224", u"Guinea"},
    {u"GW", u"245", u"Guinea-Bissau"},
    {u"GY", u"592", u"Guyana"},
    {u"HT", u"509", u"Haiti"},
    {u"HN", u"504", u"Honduras"},
    {u"HK", u"852", u"Hong Kong"},
    {u"HU", u"36", u"Hungary"},
    {u"IS", u"354", u"Iceland"},
    {u"IN", u"91", u"India"},
    {u"ID", u"62", u"Indonesia"},
    {u"IR", u"98", u"Iran"},
    {u"IQ", u"964", u"Iraq"},
    {u"IE", u"353", u"Ireland"},
    {u"IM", u"44", u"Isle of Man"},
    {u"IL", u"972", u"Israel"},
    {u"IT", u"39", u"Italy"},
    {u"JM", u"1", u"Jamaica"},
    {u"JP", u"81", u"Japan"},
    {u"JE", u"44", u"Jersey"},
    {u"JO", u"962", u"Jordan"},
    {u"KZ", u"7", u"Kazakhstan"},
    {u"KE", u"254", u"Kenya"},
    {u"KI", u"686", u"Kiribati"},
    {u"XK", u"383", u"Kosovo"},
    {u"KW", u"965", u"Kuwait"},
    {u"KG", u"996", u"Kyrgyzstan"},
    {u"LA", u"856", u"Laos"},
    {u"LV", u"371", u"Latvia"},
    {u"LB", u"961", u"Lebanon"},
    {u"LS", u"266", u"Lesotho"},
    {u"LR", u"231", u"Liberia"},
    {u"LY", u"218", u"Libya"},
    {u"LI", u"423", u"Liechtenstein"},
    {u"LT", u"370", u"Lithuania"},
    {u"LU", u"352", u"Luxembourg"},
    {u"MO", u"853", u"Macao"},
    {u"MG", u"261", u"Madagascar"},
    {u"MW", u"265", u"Malawi"},
    {u"MY", u"60", u"Malaysia"},
    {u"MV", u"960", u"Maldives"},
    {u"ML", u"223", u"Mali"},
    {u"MT", u"356", u"Malta"},
    {u"MH", u"692", u"Marshall Islands"},
    {u"MQ", u"596", u"Martinique"},
    {u"MR", u"222", u"Mauritania"},
    {u"MU", u"230", u"Mauritius"},
    {u"YT", u"262", u"Mayotte"},
    {u"MX", u"52", u"Mexico"},
    {u"FM", u"691", u"Micronesia"},
    {u"MD", u"373", u"Moldova"},
    {u"MC", u"377", u"Monaco"},
    {u"MN", u"976", u"Mongolia"},
    {u"ME", u"382", u"Montenegro"},
    {u"MS", u"1", u"Montserrat"},
    {u"MA", u"212", u"Morocco"},
    {u"MZ", u"258", u"Mozambique"},
    {u"MM", u"95", u"Myanmar"},
    {u"NA", u"264", u"Namibia"},
    {u"NR", u"674", u"Nauru"},
    {u"NP", u"977", u"Nepal"},
    {u"NL", u"31", u"Netherlands"},
    {u"NC", u"687", u"New Caledonia"},
    {u"NZ", u"64", u"New Zealand"},
    {u"NI", u"505", u"Nicaragua"},
    {u"NE", u"227", u"Niger"},
    {u"NG", u"234", u"Nigeria"},
    {u"NU", u"683", u"Niue"},
    {u"NF", u"672", u"Norfolk Island"},
    {u"KP", u"850", u"North Korea"},
    {u"MK", u"389", u"North Macedonia"},
    {u"MP", u"1", u"Northern Mariana Islands"},
    {u"NO", u"47", u"Norway"},
    {u"OM", u"968", u"Oman"},
    {u"PK", u"92", u"Pakistan"},
    {u"PW", u"680", u"Palau"},
    {u"PS", u"970", u"Palestine"},
    {u"PA", u"507", u"Panama"},
    {u"PG", u"675", u"Papua New Guinea"},
    {u"PY", u"595", u"Paraguay"},
    {u"PE", u"51", u"Peru"},
    {u"PH", u"63", u"Philippines"},
    {u"PL", u"48", u"Poland"},
    {u"PT", u"351", u"Portugal"},
    {u"PR", u"1", u"Puerto Rico"},
    {u"QA", u"974", u"Qatar"},
    {u"RE", u"262", u"Réunion"},
    {u"RO", u"40", u"Romania"},
    {u"RU", u"7", u"Russia"},
    {u"RW", u"250", u"Rwanda"},
    {u"WS", u"685", u"Samoa"},
    {u"SM", u"378", u"San Marino"},
    {u"ST", u"239", u"São Tomé & Príncipe"},
    {u"SA", u"966", u"Saudi Arabia"},
    {u"SN", u"221", u"Senegal"},
    {u"RS", u"381", u"Serbia"},
    {u"SC", u"248", u"Seychelles"},
    {u"SL", u"232", u"Sierra Leone"},
    {u"SG", u"65", u"Singapore"},
    {u"SX", u"1", u"Sint Maarten"},
    {u"SK", u"421", u"Slovakia"},
    {u"SI", u"386", u"Slovenia"},
    {u"SB", u"677", u"Solomon Islands"},
    {u"SO", u"252", u"Somalia"},
    {u"ZA", u"27", u"South Africa"},
    {u"KR", u"82", u"South Korea"},
    {u"SS", u"211", u"South Sudan"},
    {u"ES", u"34", u"Spain"},
    {u"LK", u"94", u"Sri Lanka"},
    {u"BL", u"590", u"St. Barthélemy"},
    {u"SH", u"290", u"St. Helena"},
    {u"KN", u"1", u"St. Kitts & Nevis"},
    {u"LC", u"1", u"St. Lucia"},
    {u"MF", u"590", u"St. Martin"},
    {u"PM", u"508", u"St. Pierre & Miquelon"},
    {u"VC", u"1", u"St. Vincent & Grenadines"},
    {u"SD", u"249", u"Sudan"},
    {u"SR", u"597", u"Suriname"},
    {u"SJ", u"47", u"Svalbard & Jan Mayen"},
    {u"SE", u"46", u"Sweden"},
    {u"CH", u"41", u"Switzerland"},
    {u"SY", u"963", u"Syria"},
    {u"TW", u"886", u"Taiwan"},
    {u"TJ", u"992", u"Tajikistan"},
    {u"TZ", u"255", u"Tanzania"},
    {u"TH", u"66", u"Thailand"},
    {u"TL", u"670", u"Timor-Leste"},
    {u"TG", u"228", u"Togo"},
    {u"TK", u"690", u"Tokelau"},
    {u"TO", u"676", u"Tonga"},
    {u"TT", u"1", u"Trinidad & Tobago"},
    {u"TN", u"216", u"Tunisia"},
    {u"TM", u"993", u"Turkmenistan"},
    {u"TC", u"1", u"Turks & Caicos Islands"},
    {u"TV", u"688", u"Tuvalu"},
    {u"UM", u"1", u"U.S. Outlying Islands"},
    {u"VI", u"1", u"U.S. Virgin Islands"},
    {u"UG", u"256", u"Uganda"},
    {u"UA", u"380", u"Ukraine"},
    {u"AE", u"971", u"United Arab Emirates"},
    {u"GB", u"44", u"United Kingdom"},
    {u"US", u"1", u"United States"},
    {u"UY", u"598", u"Uruguay"},
    {u"UZ", u"998", u"Uzbekistan"},
    {u"VU", u"678", u"Vanuatu"},
    {u"VA", u"39", u"Vatican City"},
    {u"VE", u"58", u"Venezuela"},
    {u"VN", u"84", u"Vietnam"},
    {u"WF", u"681", u"Wallis & Futuna"},
    {u"EH", u"212", u"Western Sahara"},
    {u"YE", u"967", u"Yemen"},
    {u"ZM", u"260", u"Zambia"},
    {u"ZW", u"263", u"Zimbabwe"},
};

// Copies the rows in their order, which is the order callers see.
QList<Ulke> tabloKur() {
    QList<Ulke> tablo;
    tablo.reserve(std::size(satirlar));
    // Without a length, fromUtf16 reads up to the literal's closing zero and copies the text, so
    // the finished rows own their strings.
    for (const Satir& s : satirlar)
        tablo.append({QString::fromUtf16(s.iso), QString::fromUtf16(s.kod), QString::fromUtf16(s.ad)});
    return tablo;
}

}  // namespace

const QList<Ulke>& ulkeTablosu() {
    // Built at the first call; a second thread arriving meanwhile waits until it is finished. The
    // returned reference stays good for the rest of the run, and later calls cost nothing.
    static const QList<Ulke> tablo = tabloKur();
    return tablo;
}

// A linear search after upper-casing: "tr" becomes "TR" and gives "Turkey", while "zz" matches no
// row and gives "ZZ".
QString ulkeAd(const QString& kod) {
    const QString aranan = kod.toUpper();
    // No row has an empty code, so an empty input would come out empty anyway; leaving here saves
    // the walk and does not build the table.
    if (aranan.isEmpty()) return {};
    for (const Ulke& u : ulkeTablosu())
        if (u.iso == aranan) return u.ad;
    return aranan;
}

// Works one UTF-16 unit at a time and joins the results, so "TR" gives two indicator letters,
// which a font may draw as one flag. An empty code gives an empty text.
QString bayrak(const QString& iso) {
    QString sonuc;
    // UTF-16 units rather than code points: whatever comes in, the sum stays a valid code point.
    const QString buyuk = iso.toUpper();
    for (QChar c : buyuk) {
        // The offset is the distance from "A" (0x41) to the regional indicator A (0x1F1E6). For
        // "TR", 0x54 becomes 0x1F1F9 and 0x52 becomes 0x1F1F7. Even the largest unit, 0xFFFF, only
        // reaches 0x2F1A4.
        const char32_t harf = char32_t(c.unicode()) + 0x1F1A5;
        // The sum lies above 0xFFFF, so each character adds a surrogate pair: the text for a
        // two-letter code has a size of 4, not 2.
        sonuc += QString::fromUcs4(&harf, 1);
    }
    return sonuc;
}

// Unlike ulkeAd, this lowers the code on both sides of the comparison, so the list may hold its
// codes in either case. With a row for "tr", the input "TR" finds it; without one the result is
// "tr".
QString dilAd(const QList<DilBilgisi>& diller, const QString& kod) {
    // QString's casing is the locale-free Unicode one: a Turkish locale would make "I" "ı".
    const QString aranan = kod.toLower();
    if (aranan.isEmpty()) return {};
    // The first match wins, so the list's order decides between rows whose codes differ only in
    // case.
    for (const DilBilgisi& d : diller)
        if (d.kod.toLower() == aranan) return d.ad;
    return aranan;
}

namespace {
// Appending to a list keeps the answer's order, which a sorted or hashed map would lose. Keys are
// not compared with each other; yardimci::etiket returns the first match if one comes twice.
yardimci::Etiketler etiketOku(const Kayit& nesne) {
    yardimci::Etiketler etiketler;
    // A missing key ends here too, so one absent map leaves the other three usable.
    if (!nesne.nesneMi()) return etiketler;
    for (const Kayit::Alan& a : nesne.alanlar()) etiketler.append({a.anahtar, a.deger.metin()});
    return etiketler;
}
}  // namespace

Secenekler secenekOku(const Kayit& cevap) {
    // The values are matched to the fields of Secenekler by position. All four have the same type,
    // so the compiler would not notice two of them swapped; a change of field order there must be
    // made here as well.
    return {etiketOku(cevap["ad_turleri"]), etiketOku(cevap["alfabeler"]), etiketOku(cevap["kaynak_turleri"]),
            etiketOku(cevap["kaynak_alanlari"])};
}

}  // namespace uluslar

QCoro::Task<uluslar::Secenekler> Uluslar::secenekler(const QObject* sahip) {
    // Read once, before the wait, and used as the tag afterwards. If the language goes from "tr"
    // to "en" while the request is out, the result is filed under "tr", and the next call in "en"
    // loads again.
    const QString kod = dil::kodu(dil_);
    // Only one language is kept, so going from "tr" to "en" and back to "tr" takes three loads. A
    // hit returns without any request.
    if (kopya_ && kopya_->first == kod) {
        uluslar::Secenekler kopya = kopya_->second;  // co_return of a member would move it out
        co_return kopya;
    }
    // Inside a coroutine the exception is held in the task and reaches the caller at its co_await,
    // just as a failure of the request does.
    if (!api_) throw ApiHata(QStringLiteral("hata"), dil::ce(QStringLiteral("İşlem başarısız.")));
    // Named locals live in the coroutine's frame, so the action name and the query outlast the
    // suspension below.
    const QString eylem = QStringLiteral("uluslar_secenekler");
    Sorgu sorgu;
    // An exception here leaves the function before kopya_ is touched. After the wait the code goes
    // on using this object, so it must still exist when the answer arrives.
    const Kayit cevap = co_await api_->get(eylem, std::move(sorgu), sahip);
    // The new labels are read in full before the old ones are given up.
    uluslar::Secenekler sonuc = uluslar::secenekOku(cevap);
    // The old pair is destroyed first, so references into its lists taken through kopya() do not
    // outlive this line. A copy of the labels is stored because the local one is still to be
    // returned.
    kopya_.emplace(kod, sonuc);
    co_return sonuc;
}
