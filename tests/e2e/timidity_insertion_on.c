/* Preloaded into TiMidity++ by timidity_effects_e2e.sh. Its player keeps
 * the GS insertion effect off (only its Windows front end sets the flag,
 * and no option or config keyword does), yet the binary exports the flag. */
extern int opt_insertion_effect;

__attribute__((constructor)) static void insertion_effect_on(void) {
  opt_insertion_effect = 1;
}
