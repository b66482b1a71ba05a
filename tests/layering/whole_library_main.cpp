// Linked with the whole of one folder's library and only the libraries it links: built, never run.
int main() {
  return 0;
}
