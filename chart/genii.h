// The 72 genii of the Cabala (the Shem ha-Mephorash), each ruling five degrees of the zodiac from
// 0 Aries in their traditional order, with a few words of the qualities tradition gives each,
// written for this program.
#pragma once

#include <array>
#include <string_view>

namespace chart {

struct Genius {
    std::string_view name;
    std::string_view qualities;
};

inline constexpr int geniusCount = 72;
inline constexpr double geniusSpan = 5;  // degrees

inline constexpr std::array<Genius, geniusCount> genii = {{
    {"Vehuiah", "voluntad, iniciativa, espíritu emprendedor"},
    {"Jeliel", "fidelidad, concordia en la pareja, apaciguamiento"},
    {"Sitael", "protección en la adversidad, magnanimidad, palabra dada"},
    {"Elemiah", "viajes, descubrimientos, remedio de la inquietud"},
    {"Mahasiah", "estudio, aprendizaje fácil, paz con todos"},
    {"Lelahel", "luz del entendimiento, salud, fama en las artes"},
    {"Achaiah", "paciencia, secretos de la naturaleza, diligencia"},
    {"Cahetel", "frutos del campo, gratitud, trabajo bendecido"},
    {"Haziel", "misericordia, perdón, amistad de los poderosos"},
    {"Aladiah", "gracia, curación, discreción"},
    {"Lauviah", "victoria, renombre, confianza"},
    {"Hahaiah", "refugio, sueños reveladores, serenidad"},
    {"Iezalel", "amistad, reconciliación, memoria"},
    {"Mebahel", "justicia, verdad, defensa del oprimido"},
    {"Hariel", "purificación, sentimiento religioso, ciencias útiles"},
    {"Hakamiah", "lealtad, valor, nobleza de carácter"},
    {"Lauviah", "revelaciones, música y poesía, sueño tranquilo"},
    {"Caliel", "pronta ayuda, verdad en los pleitos, integridad"},
    {"Leuviah", "memoria, inteligencia, alegría en la adversidad"},
    {"Pahaliah", "vocación, templanza, conocimiento de lo sagrado"},
    {"Nelchael", "enseñanza, matemáticas y astronomía, rectitud"},
    {"Ieiaiel", "fortuna, renombre, comercio y viajes por mar"},
    {"Melahel", "plantas medicinales, viajes seguros, valentía"},
    {"Haheuiah", "amparo del desterrado, perdón, sinceridad"},
    {"Nith-Haiah", "sabiduría, estudio de lo oculto, paz interior"},
    {"Haaiah", "diplomacia, política justa, contemplación"},
    {"Ierathel", "libre de calumnias, civilización, luz"},
    {"Seheiah", "salud, prudencia, amparo en los accidentes"},
    {"Reiiel", "libre de enemigos, meditación, fervor"},
    {"Omael", "paciencia, fecundidad, medicina"},
    {"Lecabel", "talento, agricultura, ideas luminosas"},
    {"Vasariah", "clemencia, buena memoria, elocuencia"},
    {"Iehuiah", "lealtad, orden, deber cumplido"},
    {"Lehahiah", "obediencia, paz, confianza de los poderosos"},
    {"Chavakiah", "reconciliación familiar, herencias en paz, concordia"},
    {"Menadel", "trabajo, empleo conservado, liberación"},
    {"Aniel", "victoria, ciencias y artes, filosofía"},
    {"Haamiah", "verdad, culto, amparo frente al rayo"},
    {"Rehael", "salud, longevidad, amor filial"},
    {"Ieiazel", "consuelo, libros e imprenta, liberación"},
    {"Hahahel", "fe, misión, fortaleza de espíritu"},
    {"Mikael", "política, viajes seguros, perspicacia"},
    {"Veuliah", "prosperidad, liberación, paz"},
    {"Ielahiah", "éxito en empresas útiles, justicia, valor"},
    {"Sealiah", "fuerza de los humildes, salud, vegetación"},
    {"Ariel", "revelaciones, sueños, tesoros ocultos"},
    {"Asaliah", "contemplación, justicia, conocimiento de Dios"},
    {"Mihael", "amor conyugal, fecundidad, paz en el hogar"},
    {"Vehuel", "grandeza, sabiduría, generosidad"},
    {"Daniel", "misericordia, elocuencia, decisión"},
    {"Hahasiah", "medicina, ciencias abstractas, conocimiento"},
    {"Imamiah", "viajes seguros, humildad, paciencia"},
    {"Nanael", "ciencias, enseñanza, meditación"},
    {"Nithael", "legitimidad, longevidad, fama"},
    {"Mebahiah", "consuelo, moral, descendencia"},
    {"Poiel", "fortuna, renombre, modestia"},
    {"Nemamiah", "estrategia, prosperidad, valentía"},
    {"Ieialel", "curación, firmeza, lucidez"},
    {"Harahel", "fecundidad, finanzas, hijos obedientes"},
    {"Mitzrael", "curación del espíritu, fidelidad, obediencia"},
    {"Umabel", "amistad, astronomía y física, consuelo"},
    {"Iahhel", "sabiduría, retiro, moderación"},
    {"Anauel", "comercio, unidad, salud"},
    {"Mehiel", "inspiración, escritura, oratoria"},
    {"Damabiah", "sabiduría, éxito en el mar, bondad"},
    {"Manakel", "calma, buen sueño, bondad de carácter"},
    {"Eiael", "consuelo, larga vida, ciencias ocultas"},
    {"Habuhiah", "salud, fecundidad de la tierra, naturaleza"},
    {"Rochel", "restitución, justicia, herencias"},
    {"Jabamiah", "regeneración, filosofía, naturaleza"},
    {"Haiaiel", "protección, valor, libertad"},
    {"Mumiah", "fin y renovación, medicina, longevidad"},
}};

// The genius of a longitude (degrees, any turn), 0..71.
int geniusOf(double longitude);

}  // namespace chart
