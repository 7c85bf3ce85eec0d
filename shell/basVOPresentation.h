#pragma once
// Routines that the program's screens share: the message screen, the clock, title and date
// lines, and the test of the day against the hour.

#include <QString>

namespace platform {
class Form;
}

namespace basVOPresentation {

// Fills the message screen (text, picture 1 to 7 of its catalogue, two extra lines) and shows
// it modally; returns once the user has closed it. Picture 0 keeps the picture already shown;
// any other index outside 1 to 7 shows none.
void AfficheMessage(const QString& strTexte, int intIcone, const QString& strLigne1, const QString& strLigne2);

// L_Heure := the first 8 characters of the current time.
void AfficheHeure(platform::Form& frm);
// L_Societe := empty, L_Titre := " " & strTitre & " ", L_Date := " Date : " & date & " ".
// A label that the form lacks is left out.
void AfficheTitre(platform::Form& frm, const QString& strTitre);
// True while the first two characters of the date's text equal those of the time's text: with
// day-first dates and 24-hour times, while the day of the month equals the hour.
bool JourEgalHeure();

} // namespace basVOPresentation
