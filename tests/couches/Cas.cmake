# The cases of each tree of EssaiCouches.cmake: every kind of road to a header, from a folder that
# may not use it (interdit) and from one that may (permis), and the source files left out (refus).
set(routes directe macro has_include suite_de_ligne commentaire_avant_le_chemin commentaire_dans_la_directive
    digramme detour_par_un_dossier_publie sous_dossier fichier_inl lien_vers_l_entete lien_vers_le_dossier
    dossier_ajoute_par_target_sources entete_genere programme_du_dossier)
set(cas_interdit ${routes} qt hors_des_dossiers)
set(cas_permis ${routes} commentaire cpp_d_un_sous_dossier)
set(cas_refus main_sans_programme repertoire_non_ajoute source_c entete_seulement)
