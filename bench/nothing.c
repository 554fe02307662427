/* The shortest program there is: what starting any process costs on this
   machine, for cli_start_bench to compare chanforge-cli with. */
int main(void) {
    return 0;
}
