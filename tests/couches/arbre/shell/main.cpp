// Exits 0 only when Largeur() gives 150, the twips of ten pixels with a zero clock.
int Largeur();

int main()
{
    return Largeur() == 150 ? 0 : 1;
}
